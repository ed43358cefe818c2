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

FieldValue text(const char* value) {
    return std::string(value);
}

Expected same(const char* name, FieldValue value) {
    return {name, value, value};
}

// Distinct figures, so each field shows where it came from.
PeriodAmounts amounts() {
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
constexpr double kMedicalHeld = 1600;
const std::string kEmployee = "Sipho Dlamini";

std::vector<Expected> opening(const char* typeEnglish, const char* typeAfrikaans) {
    return {{"TypeAM", text(typeEnglish), text(typeAfrikaans)},
            {"Employee", text(" For : Sipho Dlamini"), text("Vir : Sipho Dlamini")},
            {"Age", text("Age : "), text("Ouderdom : ")},
            same("AgeNum", std::int16_t{67}),
            {"Sal", text("Remuneration/salary"), text("Besoldiging")},
            same("SalNum", 11000.0),
            {"DirFees", text("Commissions"), text("Kommissie")},
            same("DirFeesNum", 1200.0)};
}

std::vector<Expected> deductions() {
    return {same("Bonus", text("Bonus")),
            same("BonusNum", 1300.0),
            {"MedExp", text("Medical expenses"), text("Mediese onkoste")},
            same("MedExpNum", kMedicalHeld),
            {"PenCont", text("Allowable pension contributions"), text("Toelaatbare pension bydrae")},
            same("PenContNum", 1700.0),
            {"RACont", text("Allowable R/A contributions"), text("Toelaatbare U/T bydrae")},
            same("RAContNum", 1800.0)};
}

std::vector<Expected> dates() {
    return {{"SDate", text("Start date"), text("Begin datum")},
            same("SDateNum", text("01/09/2011")),
            {"EDate", text("End date"), text("Eind datum")},
            same("EDateNum", text("30/09/2011"))};
}

UifSdl uifSdl() {
    return {124.78, 124.79, 152.5};
}

std::vector<Expected> taxUifSdl() {
    return {{"Total", text("Tax deduction"), text("Belasting Aftrekkings")},
            same("TotalNum", 2345.67),
            {"UIFEMPE", text("U.I.F. contribution employee"), text("U.I.F. bydrae werknemer")},
            same("UIFEMPENum", 124.78),
            {"UIFEMPR", text("U.I.F. contribution employer"), text("U.I.F. bydrae werkgewer")},
            same("UIFEMPRNum", 124.79),
            same("SDL", text("S.D.L.")),
            same("SDLNum", 152.5)};
}

Expected eoe() {
    return {"EOE", text("(E.& O.E.)"), text("(B.& F.W.)")};
}

// The record of a calculation prints the inputs as the calculation left them.
template <typename Inputs, typename Result>
ReportRecord held(const CalculatorModel<Inputs, Result>& model, Inputs in, const Result& r,
                  ReportLanguage l) {
    model.settle(in, r);
    return declaredReportRecord(model, in, r, kEmployee, l);
}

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
    const FeedTable* definition = findFeedTable(table);
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(expected.size(), definition->columns.size());
    for (ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
        const bool afrikaans = language == ReportLanguage::Afrikaans;
        const ReportRecord record = make(language);
        ASSERT_EQ(record.fields.size(), expected.size()) << table;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].name, std::string(definition->columns[i].name)) << table << " column " << i;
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
    AnnualInputs in{amounts(), *parseDayDate("01/09/2011"), *parseDayDate("30/09/2011")};
    AnnualResult r;
    r.site = 45;
    r.paye = 5429.51;
    r.total = 5474.51;
    r.medicalUsed = kMedicalHeld;
    expectRecord("IRP5Ann",
                 join({opening("Annual Check", "Jaarlikse Inkomste"),
                       {{"TravAll", text("Travel allowance received"), text("Reistoelae ontvang")},
                        same("RecBefNum", 1400.0)},
                       deductions(),
                       dates(),
                       {{"SITE", text("SITE"), text("SIBW")},
                        same("SITENum", 45.0),
                        {"PAYE", text("PAYE"), text("LBS")},
                        same("PAYENum", 5429.51),
                        same("Total", text("Total")),
                        same("TotalNum", 5474.51),
                        eoe()}}),
                 [&](ReportLanguage l) { return held(annualModel(), in, r, l); });
}

TEST(PeriodReportRecords, Monthly) {
    MonthlyInputs in{amounts(), *parseDayDate("01/09/2011"), *parseDayDate("30/09/2011")};
    MonthlyResult r;
    r.taxableTA = 1120.0000000000002; // unrounded, as the calculation left it
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    expectRecord("IRP5Mon",
                 join({opening("Monthly Check", "Maandelikse Inkomste"),
                       {{"TravAll", text("Travel allowance "), text("Reistoelae ")},
                        same("TravOne", 1400.0),
                        same("TravTwo", 1120.0000000000002)},
                       deductions(),
                       dates(),
                       taxUifSdl(),
                       {eoe()}}),
                 [&](ReportLanguage l) { return held(monthlyModel(), in, r, l); });
}

TEST(PeriodReportRecords, Weekly) {
    WeeklyInputs in{amounts(), 5, 3};
    WeeklyResult r;
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    expectRecord(
        "IRP5Week",
        join({opening("Weekly Check", "Weeklikse Inkomste"),
              {{"TravAll", text("Travel allowance "), text("Reistoelae ontvang")}, same("RecBefNum", 1400.0)},
              deductions(),
              {{"SDate", text("Normal work week"), text("Normale werk week")},
               same("SDateNum", text("5")),
               {"EDate", text("This work week"), text("Hierdie werk week")},
               same("EDateNum", text("3"))},
              taxUifSdl(),
              {eoe()}}),
        [&](ReportLanguage l) { return held(weeklyModel(), in, r, l); });
}

TEST(PeriodReportRecords, Daily) {
    DailyInputs in{amounts()};
    DailyResult r;
    r.tax = 2345.67;
    r.uifSdl = uifSdl();
    r.medicalUsed = kMedicalHeld;
    expectRecord(
        "IRP5Day",
        join({opening("Daily Check", "Daaglikse Inkomste"),
              {{"TravAll", text("Travel allowance "), text("Reistoelae ")}, same("RecBefNum", 1400.0)},
              deductions(),
              taxUifSdl(),
              {eoe()}}),
        [&](ReportLanguage l) { return held(dailyModel(), in, r, l); });
}

// Below 65 the calculation holds no medical amount, whatever was typed.
TEST(PeriodReportRecords, MedicalBelow65PrintsTheCalculatedZero) {
    PeriodAmounts a = amounts();
    a.age = 40;
    MonthlyInputs in{a};
    const MonthlyResult r = monthlyModel().compute(in, kalvino::Setup{});
    monthlyModel().settle(in, r);
    const ReportRecord record = declaredReportRecord(monthlyModel(), in, r, "", ReportLanguage::English);
    EXPECT_EQ(std::get<double>(*record.find("MedExpNum")), 0);
    EXPECT_EQ(std::get<std::string>(*record.find("Employee")), " For : ");
}

} // namespace
} // namespace kalvino
