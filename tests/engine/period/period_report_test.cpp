/*
 * Checks the report record each period calculator builds, for the annual, monthly, weekly and
 * daily models. A record must hold exactly the columns its feed table declares, each once, with
 * the expected English and Afrikaans text and figures. The expected fields are built from shared
 * pieces (opening, deductions, dates, tax with UIF and SDL, and the closing mark), which join puts
 * together for each calculator. Records come from fixed results passed through settle, so they
 * show what the calculation held, not what was typed.
 */
#include "engine/period/period_model.hpp"
#include "engine/report/feed_tables.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kalvino {
namespace {

// One field of a record as tabled: its name, its English and its Afrikaans value.
struct Expected {
    const char* name;
    FieldValue english;
    FieldValue afrikaans;
};

FieldValue reportText(const char* value) {
    return std::string(value);
}

// A field whose value is the same in both languages.
Expected same(const char* name, FieldValue value) {
    return {name, value, value};
}

// Distinct figures, so each field shows where it came from.
PeriodAmounts reportAmounts() {
    PeriodAmounts a;
    a.age = 67;
    a.salary = 11000;
    a.commission = 1200;
    a.bonus = 1300;
    a.travelAllowance = 1400;
    a.medical = 1500; // the record prints the amount the calculation held, not this
    a.pension = 1700;
    a.ra = 1800;
    return a;
}
// The medical amount the results hold. It differs from the typed 1 500, so the test can tell which
// one a record prints.
constexpr double kMedicalHeld = 1600;
const std::string kEmployee = "Sipho Dlamini";

// These fields head every record. The English employee text starts with a space and the Afrikaans
// one does not, both as tabled.
std::vector<Expected> opening(const char* typeEnglish, const char* typeAfrikaans) {
    return {{"TypeAM", reportText(typeEnglish), reportText(typeAfrikaans)},
            {"Employee", reportText(" For : Sipho Dlamini"), reportText("Vir : Sipho Dlamini")},
            {"Age", reportText("Age : "), reportText("Ouderdom : ")},
            same("AgeNum", std::int16_t{67}),
            {"Sal", reportText("Remuneration/salary"), reportText("Besoldiging")},
            same("SalNum", 11000.0),
            {"DirFees", reportText("Commissions"), reportText("Kommissie")},
            same("DirFeesNum", 1200.0)};
}

// The bonus and the three deductions; the medical figure is the held 1 600.
std::vector<Expected> deductions() {
    return {
        same("Bonus", reportText("Bonus")),
        same("BonusNum", 1300.0),
        {"MedExp", reportText("Medical expenses"), reportText("Mediese onkoste")},
        same("MedExpNum", kMedicalHeld),
        {"PenCont", reportText("Allowable pension contributions"), reportText("Toelaatbare pension bydrae")},
        same("PenContNum", 1700.0),
        {"RACont", reportText("Allowable R/A contributions"), reportText("Toelaatbare U/T bydrae")},
        same("RAContNum", 1800.0)};
}

// Dates print as dd/mm/yyyy text, not as day numbers.
std::vector<Expected> dates() {
    return {{"SDate", reportText("Start date"), reportText("Begin datum")},
            same("SDateNum", reportText("01/09/2011")),
            {"EDate", reportText("End date"), reportText("Eind datum")},
            same("EDateNum", reportText("30/09/2011"))};
}

// Employee UIF, employer UIF and SDL all differ, so each lands in its own field.
UifSdl uifSdl() {
    return {124.78, 124.79, 152.5};
}

// Tax with UIF and SDL, shared by the monthly, weekly and daily records; the annual record has
// SITE and PAYE instead.
std::vector<Expected> taxUifSdl() {
    return {{"Total", reportText("Tax deduction"), reportText("Belasting Aftrekkings")},
            same("TotalNum", 2345.67),
            {"UIFEMPE", reportText("U.I.F. contribution employee"), reportText("U.I.F. bydrae werknemer")},
            same("UIFEMPENum", 124.78),
            {"UIFEMPR", reportText("U.I.F. contribution employer"), reportText("U.I.F. bydrae werkgewer")},
            same("UIFEMPRNum", 124.79),
            same("SDL", reportText("S.D.L.")),
            same("SDLNum", 152.5)};
}

// The closing mark that ends every record.
Expected eoe() {
    return {"EOE", reportText("(E.& O.E.)"), reportText("(B.& F.W.)")};
}

// The record of a calculation prints the inputs as the calculation left them.
template <typename Inputs, typename Result>
ReportRecord held(const CalculatorModel<Inputs, Result>& model, Inputs in, const Result& r,
                  ReportLanguage l) {
    // in is a by-value copy, so whatever settle does to it stays in this call and each language
    // starts from the same inputs.
    model.settle(in, r);
    return declaredReportRecord(model, in, r, kEmployee, l);
}

// Concatenates the pieces in order, although expectRecord does not depend on that order.
std::vector<Expected> join(std::initializer_list<std::vector<Expected>> parts) {
    std::vector<Expected> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The record has exactly the fields of its table, each once, with the tabled value in each
// language. The store writes fields by name, so their order is free.
void expectRecord(const char* table, const std::vector<Expected>& expected,
                  const std::function<ReportRecord(ReportLanguage)>& make) {
    // A table name that is not found fails at once, as does an expected list whose size differs
    // from the table's column count.
    const FeedTable* definition = findFeedTable(table);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(expected.size(), definition->columns.size());
    for (ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
        const bool afrikaans = language == ReportLanguage::Afrikaans;
        const ReportRecord record = make(language);
        // With the counts equal, each expected name appearing once leaves no room for extra
        // fields.
        ASSERT_EQ(record.fields.size(), expected.size()) << table;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Each expected name must also be a declared column of the table.
            EXPECT_NE(definition->column(expected[i].name), nullptr)
                << table << " has no column " << expected[i].name;
            const auto named =
                std::count_if(record.fields.begin(), record.fields.end(),
                              [&](const ReportField& f) { return f.name == expected[i].name; });
            EXPECT_EQ(named, 1) << table << "." << expected[i].name;
            const FieldValue* value = record.find(expected[i].name);
            ASSERT_NE(value, nullptr) << table << "." << expected[i].name;
            EXPECT_EQ(*value, afrikaans ? expected[i].afrikaans : expected[i].english)
                << table << "." << expected[i].name << (afrikaans ? " (Afrikaans)" : " (English)");
        }
    }
}

TEST(PeriodReportRecords, Annual) {
    // The dates 01/09/2011 and 30/09/2011 reach the record as text.
    AnnualInputs in{reportAmounts(), *parseDayDate("01/09/2011"), *parseDayDate("30/09/2011")};
    AnnualResult r;
    r.site = 45;
    r.paye = 5429.51;
    // The total is SITE plus PAYE: 45 + 5 429.51.
    r.total = 5474.51;
    r.medicalUsed = kMedicalHeld;
    // The annual record has a received travel allowance, and SITE and PAYE with their total, in
    // place of UIF and SDL.
    expectRecord(
        "IRP5Ann",
        join({opening("Annual Check", "Jaarlikse Inkomste"),
              {{"TravAll", reportText("Travel allowance received"), reportText("Reistoelae ontvang")},
               same("RecBefNum", 1400.0)},
              deductions(),
              dates(),
              {{"SITE", reportText("SITE"), reportText("SIBW")},
               same("SITENum", 45.0),
               {"PAYE", reportText("PAYE"), reportText("LBS")},
               same("PAYENum", 5429.51),
               same("Total", reportText("Total")),
               same("TotalNum", 5474.51),
               eoe()}}),
        [&](ReportLanguage l) { return held(annualModel(), in, r, l); });
}

TEST(PeriodReportRecords, Monthly) {
    MonthlyInputs in{reportAmounts(), *parseDayDate("01/09/2011"), *parseDayDate("30/09/2011")};
    MonthlyResult r;
    r.taxableTA = 1120.0000000000002; // unrounded, as the calculation left it
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    // The monthly record shows both the typed allowance and its taxable part as the result held
    // it, unrounded.
    expectRecord("IRP5Mon",
                 join({opening("Monthly Check", "Maandelikse Inkomste"),
                       {{"TravAll", reportText("Travel allowance "), reportText("Reistoelae ")},
                        same("TravOne", 1400.0),
                        same("TravTwo", 1120.0000000000002)},
                       deductions(),
                       dates(),
                       taxUifSdl(),
                       {eoe()}}),
                 [&](ReportLanguage l) { return held(monthlyModel(), in, r, l); });
}

TEST(PeriodReportRecords, Weekly) {
    // The weekly inputs 5 and 3 print as text under the date columns, labelled as work weeks.
    WeeklyInputs in{reportAmounts(), 5, 3};
    WeeklyResult r;
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    expectRecord("IRP5Week",
                 join({opening("Weekly Check", "Weeklikse Inkomste"),
                       {{"TravAll", reportText("Travel allowance "), reportText("Reistoelae ontvang")},
                        same("RecBefNum", 1400.0)},
                       deductions(),
                       {{"SDate", reportText("Normal work week"), reportText("Normale werk week")},
                        same("SDateNum", reportText("5")),
                        {"EDate", reportText("This work week"), reportText("Hierdie werk week")},
                        same("EDateNum", reportText("3"))},
                       taxUifSdl(),
                       {eoe()}}),
                 [&](ReportLanguage l) { return held(weeklyModel(), in, r, l); });
}

TEST(PeriodReportRecords, Daily) {
    DailyInputs in{reportAmounts()};
    DailyResult r;
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    // The daily record has no date fields at all.
    expectRecord("IRP5Day",
                 join({opening("Daily Check", "Daaglikse Inkomste"),
                       {{"TravAll", reportText("Travel allowance "), reportText("Reistoelae ")},
                        same("RecBefNum", 1400.0)},
                       deductions(),
                       taxUifSdl(),
                       {eoe()}}),
                 [&](ReportLanguage l) { return held(dailyModel(), in, r, l); });
}

// Below 65 the calculation holds no medical amount, whatever was typed.
TEST(PeriodReportRecords, MedicalBelow65PrintsTheCalculatedZero) {
    // The result here is computed for real rather than fixed, and the typed 1 500 must not reach
    // MedExpNum.
    PeriodAmounts a = reportAmounts();
    a.age = 40;
    MonthlyInputs in{a};
    const MonthlyResult r = monthlyModel().compute(in, kalvino::Setup{});
    monthlyModel().settle(in, r);
    const ReportRecord record = declaredReportRecord(monthlyModel(), in, r, "", ReportLanguage::English);
    EXPECT_EQ(std::get<double>(*record.find("MedExpNum")), 0);
    // An empty employee name leaves just the label with its leading space.
    EXPECT_EQ(std::get<std::string>(*record.find("Employee")), " For : ");
}

} // namespace
} // namespace kalvino
