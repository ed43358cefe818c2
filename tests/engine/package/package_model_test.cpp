// The package declaration: the worked examples through it, and the stored table its report
// record fills.
#include "common/package_examples.hpp"
#include "engine/package/package_model.hpp"
#include "engine/report/feed_tables.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// Each worked example through the declaration of its window: its inputs set by their keys, its
// figures read by theirs.
TEST(PackageModel, WorkedExamplesThroughTheDeclaration) {
    for (const test::PackageExample& e : test::packageExamples()) {
        const PackageModel& model = packageModel(e.direction, e.period);
        SalaryPackage in;
        for (const auto& [key, value] : e.inputs) {
            const InputField<SalaryPackage>* f = findPackageInput(model, key);
            ASSERT_TRUE(f) << e.name << ' ' << key;
            f->set(in, value);
        }
        ASSERT_FALSE(model.check && model.check(in)) << e.name;
        const PackageOutcome out = model.calculate(in, e.setup);
        ASSERT_FALSE(out.refusal) << e.name;
        for (const auto& [key, value] : e.figures) {
            const ResultField<PackageResult>* f = findPackageResult(model, key);
            ASSERT_TRUE(f) << e.name << ' ' << key;
            EXPECT_EQ(f->get(out.result), value) << e.name << ' ' << key;
        }
    }
}

// The SalPackage table of the report-feed file keeps its stored names, order and types (T text,
// I a 16-bit whole number, D a double) whatever the declaration's layout: files made before
// hold them.
TEST(PackageModel, ReportTableKeepsItsStoredColumns) {
    const char* stored =
        "MonAnn:T TPName:T TPAge:D MonAnnSal:T NetMonSal:D CostToComp:D CompCar:D CompCarCC:D TravAll:D "
        "TravAllCC:D MedAidCont:D MedAidContCC:D PMems:D AddBens:D TaxFreeMedPrint:D OtherTaxFB:D "
        "OtherTaxFBCC:D PenDeduct:D PenDeductCC:D ProvDeduct:D ProvDeductCC:D RADirective:T RADeduct:D "
        "MedDeduct:D UIFCont:D UIFContCC:D SkillLevy:D TaxDeduct:D PrinMembers:T BenMembers:T OEXPTXT:T "
        "ODedTxt0:T ODedR0:T ODedNum0:D ODedNumCC0:D ODedTxt1:T ODedR1:T ODedNum1:D ODedNumCC1:D ODedTxt2:T "
        "ODedR2:T ODedNum2:D ODedNumCC2:D ODedTxt3:T ODedR3:T ODedNum3:D ODedNumCC3:D GSal:D TotCostComp:D "
        "PlusCompCar1:T PlusCompCar2:T PkgBarCap:T PkgBarW0:I PkgBarT0:T PkgBarW1:I PkgBarT1:T PkgBarW2:I "
        "PkgBarT2:T PkgBarW3:I PkgBarT3:T PkgBarW4:I PkgBarT4:T PkgBarW5:I PkgBarT5:T CtcBarCap:T CtcBarW0:I "
        "CtcBarT0:T CtcBarW1:I CtcBarT1:T CtcBarW2:I CtcBarT2:T CtcBarW3:I CtcBarT3:T CtcBarW4:I CtcBarT4:T "
        "CtcBarW5:I CtcBarT5:T";
    std::string columns;
    const FeedTable& table = *findFeedTable("SalPackage");
    for (const FeedColumn& c : table.columns)
        columns += std::string(columns.empty() ? "" : " ") + c.name + ":" +
                   (c.type == FieldType::Text    ? "T"
                    : c.type == FieldType::Int16 ? "I"
                                                 : "D");
    EXPECT_EQ(columns, stored);
}

} // namespace
} // namespace kalvino
