// The car comparison window, worked as a clerk works it: typed, calculated on activation and on
// "&Calculate", the company car's values imported, wear and tear against lease payments, printed.
#include "app/app_fixture.hpp"
#include "app/car/frmCarComparison.hpp"
#include "app/ui/NumberField.hpp"
#include "common/comparison_cases.hpp"
#include "engine/report/feed_store.hpp"

#include <QRadioButton>
#include <cmath>

namespace kalvino::test {
namespace {

using app::frmCarComparison;

struct CarComparisonWindow : AppFixture {
    std::unique_ptr<frmCarComparison> window;

    void open() {
        window = std::make_unique<frmCarComparison>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    void type(const std::vector<std::pair<const char*, QString>>& typed) {
        for (const auto& [name, text] : typed)
            typeIn(window.get(), name, text);
    }
    void click(const char* name) { clickOn(window.get(), name); }
    // The figure a field shows, without the blanks that group its thousands.
    QString shown(const char* name) {
        return control<QLineEdit>(window.get(), name)->text().remove(QLatin1Char(' '));
    }
    ReportRecord printed() {
        if (!control<QWidget>(window.get(), "Frame1")->isVisible())
            click("cmdPrint");
        click("cmdVR");
        const std::vector<ReportRecord> rows =
            ReportFeedStore(reportFeedFile(dir.path())).readRows("CarComparison");
        return rows.empty() ? ReportRecord{} : rows.front();
    }
    static double number(const ReportRecord& r, const char* field) {
        return std::get<double>(*r.find(field));
    }
    static std::string text(const ReportRecord& r, const char* field) {
        return std::get<std::string>(*r.find(field));
    }
};

// The worked comparison, as kalvino-calc gives it: present tax 7 245, 11 565 with the company car
// taxed on the 24 000 typed (Calculate keeps a typed amount), and 8 018.46 with the allowance (the
// claim 55 702.66 rounds to 55 703), shown as 8 018.
TEST_F(CarComparisonWindow, CalculatesTheWorkedComparison) {
    state.companyCars.LastTrueInclusion = 45000; // not imported: not compared
    open();
    EXPECT_TRUE(control<QRadioButton>(window.get(), "Option3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(window.get(), "chkIncFuelCost")->isChecked());
    type({{"silgEdit1", "100000"},
          {"silgEdit4", "24000"},
          {"silgEdit8", "150000"},
          {"silgEdit9", "60000"},
          {"silgEdit10", "30000"},
          {"silgEdit12", "20000"}});
    EXPECT_EQ(shown("silgEdit19"), "0") << "typing does not calculate";
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit2"), "7245");
    EXPECT_EQ(shown("silgEdit4"), "24000");
    EXPECT_EQ(shown("silgEdit6"), "11565");
    EXPECT_EQ(shown("silgEdit19"), "8018");
    EXPECT_EQ(state.carComparison.presentTaxCommitment, 7245);
    EXPECT_EQ(state.carComparison.car.vehicle.businessKm, 20000);
    // The own car is the comparison's input: the travel engine's state, which the car allowance
    // window shows, is neither its store nor overwritten by its run.
    EXPECT_EQ(state.travel, TravelState{});

    click("cmdPrint");
    type({{"Text2", "T Mokoena"}});
    control<QRadioButton>(window.get(), "Option2")->setChecked(true);
    const ReportRecord afrikaans = printed();
    EXPECT_EQ(text(afrikaans, "Employee"), "T Mokoena");
    EXPECT_EQ(number(afrikaans, "TaxComit1"), 11565);
    EXPECT_EQ(number(afrikaans, "TaxComit3"), 8018);
    EXPECT_EQ(text(afrikaans, "YesNo"), "Nee");
    EXPECT_EQ(text(afrikaans, "FCDet"), "Brandstofkoste ingesluit");
    EXPECT_EQ(reports.runs().back().templatePath, "CarCompA.rpt");
}

// The shared comparison cases entered as a clerk enters them, then Calculate: the three taxes
// the window shows, each rounded to even whole rand.
TEST_F(CarComparisonWindow, ShowsTheSharedCases) {
    const std::pair<const char*, const char*> shownTaxes[] = {{"present_tax", "silgEdit2"},
                                                              {"tax_with_company_car", "silgEdit6"},
                                                              {"tax_with_travel_allowance", "silgEdit19"}};
    for (const ComparisonCase& c : comparisonCases()) {
        SCOPED_TRACE(c.name);
        resetSharedState(state);
        open();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CarComparisonInputs>& f = comparisonInput(key);
            if (auto* box = window->findChild<QAbstractButton*>(QLatin1String(f.objectName))) {
                if (box->isChecked() != (std::string(typed) == "1"))
                    click(f.objectName);
            } else {
                type({{f.objectName, QString::fromLatin1(typed)}});
            }
        }
        click("cmdCalculate");
        for (const auto& [key, field] : shownTaxes)
            EXPECT_EQ(shown(field), QString::number(std::nearbyint(caseFigure(c.figures, key)), 'f', 0))
                << key;
        EXPECT_TRUE(messages.shown().empty());
    }
}

// The tax with the allowance shows rounded to even and prints cut: 8 018.5 shows and prints
// 8 018, 8 019.5 shows 8 020 and prints 8 019. Such incomes come only from shared state: the
// field takes whole rand.
TEST_F(CarComparisonWindow, ShowsTheTaxRoundedToEvenAndPrintsItCut) {
    const struct {
        double income;
        const char* shows;
        double prints;
    } cases[] = {{104297.22222222222, "8018", 8018}, {104302.77777777778, "8020", 8019}};
    for (const auto& c : cases) {
        state.carComparison.presentTaxableIncome = c.income;
        open();
        EXPECT_EQ(shown("silgEdit19"), c.shows) << c.income;
        EXPECT_EQ(number(printed(), "TaxComit3"), c.prints) << c.income;
    }
}

// Import brings the company car window's current vehicle's price and its latest true inclusion,
// without calculating; with no present taxable income, calculating changes nothing, not even the
// imported taxable amount. The amount compared is the one shown: a later company car run counts
// once imported.
TEST_F(CarComparisonWindow, ImportsTheCurrentCompanyCarsValues) {
    CompanyCarRecord first, second;
    first.CCPrice = 180000;
    second.CCPrice = 250000;
    state.companyCars.records = {CompanyCarRecord{}, first, second};
    state.companyCars.vehicleCount = 2;
    state.companyCars.currentIndex = 2;
    state.companyCars.LastTrueInclusion = 33000;
    open();
    click("cmdImportCompCarValues");
    EXPECT_EQ(shown("silgEdit3"), "250000");
    EXPECT_EQ(shown("silgEdit4"), "33000");
    EXPECT_EQ(state.carComparison.carValue, 250000);
    EXPECT_EQ(state.carComparison.companyCarTaxableAmount, 33000);

    state.companyCars.LastTrueInclusion = 40000;
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit4"), "33000");
    EXPECT_EQ(shown("silgEdit6"), "0");

    type({{"silgEdit1", "100000"}});
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit4"), "33000");
    EXPECT_EQ(shown("silgEdit6"), "13185"); // 18 % of 133 000 less 10 755
    click("cmdImportCompCarValues");
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit4"), "40000");
    EXPECT_EQ(shown("silgEdit6"), "14445"); // 18 % of 140 000 less 10 755
}

// Becoming the active window shows shared state and calculates: the fields follow what another
// window or "Initialise All" left there.
TEST_F(CarComparisonWindow, ActivationShowsSharedStateAndCalculates) {
    open();
    state.carComparison.presentTaxableIncome = 100000;
    state.carComparison.car.vehicle.accurateRecord = 1;
    state.carComparison.car.vehicle.originalValue = 150000;
    state.carComparison.car.vehicle.fuelOil = 10000;
    state.carComparison.car.vehicle.insuranceLicence = 5000;
    state.carComparison.car.costs.includeFuel = 0;
    window->activate();
    EXPECT_EQ(shown("silgEdit1"), "100000");
    EXPECT_TRUE(control<QRadioButton>(window.get(), "Option4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(window.get(), "chkIncFuelCost")->isChecked());
    EXPECT_EQ(shown("silgEdit8"), "150000") << "the value goes to 0 only for the next showing";
    // Accurate records without distances: the claim is the costs, 15 000.
    EXPECT_EQ(shown("silgEdit19"), "4545");
    window->activate();
    EXPECT_EQ(shown("silgEdit8"), "0");

    click("Option3");
    click("chkIncFuelCost");
    EXPECT_EQ(state.carComparison.car.vehicle.accurateRecord, 0);
    EXPECT_EQ(state.carComparison.car.costs.includeFuel, 1);
    EXPECT_EQ(shown("silgEdit19"), "4545") << "boxes and options do not calculate";
}

// A present tax typed over is kept with the inputs and shown again on the next activation, until
// a comparison works it out; opening a saved calculation leaves it, as the record does not hold it.
// The taxes typed over below the company car and the own car store nothing.
TEST_F(CarComparisonWindow, KeepsAPresentTaxTypedOverUntilTheNextComparison) {
    open();
    type({{"silgEdit2", "5000"}, {"silgEdit6", "123"}});
    EXPECT_EQ(state.carComparison.presentTaxCommitment, 5000);
    click("cmdCalculate");
    window->activate();
    EXPECT_EQ(shown("silgEdit2"), "5000") << "nothing compared without a present taxable income";
    EXPECT_EQ(shown("silgEdit6"), "123");

    const QString saved = QString::fromStdString((dir.path() / "comparison.json").string());
    ASSERT_TRUE(window->saveInputs(saved));
    EXPECT_FALSE(window->inputRecord().contains("present_tax"));
    ASSERT_TRUE(window->openInputs(saved));
    EXPECT_EQ(state.carComparison.presentTaxCommitment, 5000);
    EXPECT_EQ(shown("silgEdit2"), "5000");

    type({{"silgEdit1", "100000"}});
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit2"), "7245");
    EXPECT_EQ(state.carComparison.presentTaxCommitment, 7245);
}

// Only one of wear and tear and lease payments: the second is refused when its field is left (not
// on its first keystroke) and goes back to 0; a negative entry is not stored.
TEST_F(CarComparisonWindow, TakesEitherWearAndTearOrLeasePayments) {
    open();
    type({{"silgEdit18", "2000"}, {"silgEdit17", "1"}});
    EXPECT_TRUE(messages.shown().empty());
    QTest::keyClick(control<QWidget>(window.get(), "silgEdit17"), Qt::Key_Tab);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "Only one amount for either Wear & Tear or Lease payments will be accepted");
    EXPECT_EQ(messages.last().title, "Single Payment");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    EXPECT_EQ(shown("silgEdit17"), "0");
    EXPECT_EQ(state.carComparison.car.vehicle.wearAndTear, 0);
    EXPECT_EQ(state.carComparison.car.vehicle.leasePayments, 2000);
    EXPECT_TRUE(control<QWidget>(window.get(), "silgEdit17")->hasFocus());

    type({{"silgEdit18", "0"}, {"silgEdit17", "-5"}});
    QTest::keyClick(control<QWidget>(window.get(), "silgEdit17"), Qt::Key_Tab);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(state.carComparison.car.vehicle.wearAndTear, 0);
}

} // namespace
} // namespace kalvino::test
