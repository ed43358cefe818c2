// The four salary package windows, typed into as a clerk would. The expected figures are the
// worked examples and cases worked by hand from the package rules.
#include "app/app_fixture.hpp"
#include "app/package/PackageWindow.hpp"
#include "app/ui/NumberField.hpp"
#include "app/ui/SetupPanel.hpp"
#include "common/package_examples.hpp"
#include "engine/package/package_model.hpp"
#include "engine/report/feed_store.hpp"
#include "records/calculators.hpp"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kalvino::test {
namespace {

template <typename Change> kalvino::Setup withSettings(Change change) {
    kalvino::Setup s = workedExampleSetup();
    change(s);
    return s;
}

struct PackageWindows : AppFixture {
    std::unique_ptr<app::PackageWindow> window;

    template <typename Window> void open(const kalvino::Setup& stored = workedExampleSetup()) {
        context.settings.saveAll(stored);
        window = std::make_unique<Window>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    // The window of an example's direction and period, with its settings stored.
    void open(const PackageExample& e) {
        if (e.direction == PackageDirection::Forward)
            e.period == PackagePeriod::Monthly ? open<app::frmFTaxMon>(e.setup)
                                               : open<app::frmFTaxAnn>(e.setup);
        else
            e.period == PackagePeriod::Monthly ? open<app::frmKalvinoMon>(e.setup)
                                               : open<app::frmKalvinoAnn>(e.setup);
    }
    const PackageModel& model() const { return packageModel(window->direction(), window->period()); }
    // Types an example's inputs into their fields.
    void typeInputs(const PackageExample& e) {
        for (const auto& [key, value] : e.inputs)
            typeIn(window.get(), findPackageInput(model(), key)->objectName, QString::number(value, 'f', 0));
    }
    // The figures of the last calculation, and each in its field where the window shows it.
    void expectFigures(const PackageExample& e) {
        for (const auto& [key, value] : e.figures) {
            const ResultField<PackageResult>* f = findPackageResult(model(), key);
            ASSERT_NE(f, nullptr) << key;
            EXPECT_EQ(f->get(window->result()), value) << key;
            if (f->objectName) {
                EXPECT_EQ(shown(f->objectName), QString::number(value, 'f', 2)) << key;
            }
        }
    }
    const PackageExample& example(std::string_view name) {
        for (const PackageExample& e : packageExamples())
            if (name == e.name)
                return e;
        throw std::invalid_argument(std::string(name));
    }
    void type(const std::vector<std::pair<const char*, QString>>& typed) {
        for (const auto& [name, text] : typed)
            typeIn(window.get(), name, text);
    }
    void click(const char* name) { clickOn(window.get(), name); }
    void calculate() { click("cmdCalculate"); }
    QString shown(const char* name) { return shownIn(window.get(), name); }
    void expectShown(const std::vector<std::pair<const char*, QString>>& expected) {
        for (const auto& [name, text] : expected)
            EXPECT_EQ(shown(name), text) << name;
    }
    bool visible(const char* name) { return control<QWidget>(window.get(), name)->isVisible(); }
    // The commands a panel disables, in the order cmdOk, cmdCalculate, cmdSettings, cmdRAExpl, cmdPrint.
    std::vector<bool> commandsEnabled() {
        std::vector<bool> enabled;
        for (const char* name : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdRAExpl", "cmdPrint"})
            enabled.push_back(control<QPushButton>(window.get(), name)->isEnabled());
        return enabled;
    }
};

// The worked examples and the other shared cases, typed in and calculated: every figure at full
// precision, and as its field shows it.
TEST_F(PackageWindows, ExamplesToFullPrecision) {
    for (const PackageExample& e : packageExamples()) {
        SCOPED_TRACE(e.name);
        open(e);
        typeInputs(e);
        calculate();
        expectFigures(e);
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// An age typed with a fraction is read as kalvino-calc reads the same text: rounded half to even
// (64.6 is 65, past the secondary rebate's age), never cut to 64 nor framed as not read.
TEST_F(PackageWindows, AnAgeWithAFractionIsTakenAsKalvinoCalcTakesIt) {
    for (const char* age : {"64.6", "64.5", "65.5"}) {
        SCOPED_TRACE(age);
        open<app::frmFTaxAnn>();
        type({{"numAge", age}, {"numNetMonSalReq", "300000"}});
        calculate();
        EXPECT_FALSE(control<app::NumberField>(window.get(), "numAge")->property("notANumber").toBool());
        records::RecordReader reader(
            records::parseRecord(
                std::string(R"({"direction":"forward","period":"annual","amount":300000,"age":)") + age +
                "}"),
            records::RecordReader::Source::Json);
        const records::Outcome calc =
            records::findCalculator("package")->compute(reader, context.settings.load());
        EXPECT_EQ(window->result().tax, calc.results["tax"].get<double>());
    }
    EXPECT_EQ(window->package().age, 66);
}

// A new window waits for its first Calculate with every field at 0; the cost-to-company column
// repeats the package (forward only), the travel allowance and the fringe benefits; an
// other-expense amount is copied as typed and may be changed after.
TEST_F(PackageWindows, OpeningStateAndMirroredFields) {
    open<app::frmFTaxMon>();
    expectShown({{"numAge", "0"},
                 {"numNetMonSalReq", "0.00"},
                 {"numCCNetMonSalReq", "0.00"},
                 {"numPMems", "0"},
                 {"numGrossSal", "0.00"},
                 {"numTotCostComp", "0.00"}});
    EXPECT_TRUE(control<QRadioButton>(window.get(), "Option3(1)")->isChecked());
    EXPECT_FALSE(visible("numOnceOff"));
    type({{"numNetMonSalReq", "15000"}, {"numTravAll", "2500"}, {"numOTaxFB", "300"}});
    expectShown({{"numCCNetMonSalReq", "15000.00"},
                 {"numCCTravAll", "2500.00"},
                 {"numCCOTaxFB", "300.00"},
                 {"numTaxDeduct", "0.00"}});
    type({{"numOtherDetCC(2)", "50"}});
    EXPECT_EQ(window->package().otherExpenses[2].costToCompany, 50);
    type({{"numOtherDet(2)", "100"}});
    EXPECT_EQ(shown("numOtherDetCC(2)"), "100.00");
    EXPECT_EQ(window->package().otherExpenses[2].costToCompany, 100);
    type({{"numOtherDetCC(2)", "80"}, {"txtOtherDet(2)", "Cellphone"}});
    EXPECT_EQ(window->package().otherExpenses[2], (OtherExpense{"Cellphone", 100, 80}));

    open<app::frmKalvinoMon>();
    EXPECT_EQ(window->findChild<QLineEdit*>("numCCNetMonSalReq"), nullptr);
    type({{"numTravAll", "2500"}});
    EXPECT_EQ(shown("numCCTravAll"), "2500.00");
}

// The setup panel shows all eleven settings, disables the five commands, saves all eleven on
// "O&K" and calculates with them at once.
TEST_F(PackageWindows, SetupPanelSavesAllElevenAndRecalculates) {
    const PackageExample& e = example("forward monthly with every setting changed");
    open<app::frmFTaxMon>();
    typeInputs(e);
    calculate();
    const double before = window->result().takeHome;

    click("cmdSettings");
    app::SetupPanel* panel = window->Frame3;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{false, false, false, false, false}));
    expectShown({{"numPenContPerc", "7.500"}, {"numUIFLimit", "12000.00"}});
    EXPECT_TRUE(control<QRadioButton>(panel, "optCompCarMPYes")->isChecked());

    type({{"numPenContPerc", "5"},
          {"numPenPercentage", "8"},
          {"numEmpEUIF", "2"},
          {"numEmpRUIF", "1.5"},
          {"numUIFLimit", "15000"},
          {"numSkillPercent", "0.5"},
          {"numProvContPerc", "3"},
          {"numCCProvContPerc", "4"}});
    for (const char* option : {"optTAIncRate20", "optCompCarFBRate20", "optCompCarMPNo"})
        QTest::mouseClick(control<QRadioButton>(panel, option), Qt::LeftButton);
    // Changes act on the window at once, before they are saved.
    EXPECT_EQ(window->workingSettings(), e.setup);
    EXPECT_EQ(context.settings.load(), workedExampleSetup());

    QTest::mouseClick(panel->cmdSetupOK, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(context.settings.load(), e.setup);
    EXPECT_NE(window->result().takeHome, before);
    expectFigures(e);
}

// Leaving a percentage saved from the working copy rewrites its text in the field's format, which
// shows a rate's third decimal (1.125 % is not 1.13 %); the value typed stays whole in the working
// copy and in the saved row.
TEST_F(PackageWindows, APercentageKeepsItsValueWhenItsTextIsRewritten) {
    open<app::frmKalvinoAnn>();
    click("cmdSettings");
    type({{"numPenContPerc", "7.125"}, {"numEmpEUIF", "1.125"}});
    typeIn(window.get(), "numProvContPerc", "2");
    EXPECT_EQ(shown("numPenContPerc"), "7.125");
    EXPECT_EQ(shown("numEmpEUIF"), "1.125");
    EXPECT_EQ(window->workingSettings().PensionCont, 7.125);
    EXPECT_EQ(shown("numProvContPerc"), "2"); // saved from its text: left as typed
    QTest::mouseClick(window->Frame3->cmdSetupOK, Qt::LeftButton);
    EXPECT_EQ(context.settings.load().PensionCont, 7.125);
    EXPECT_EQ(context.settings.load().ProvCont, 2);
}

// After Calculate the RA field holds the RA allowed, at full precision, and the next Calculate
// starts from it; with the directive "&Yes" the amount typed stands.
TEST_F(PackageWindows, TheRaFieldCarriesTheAllowedAmountToTheNextCalculation) {
    open<app::frmFTaxMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "20000"}, {"numRADeduct", "500"}});
    calculate();
    EXPECT_EQ(shown("numRADeduct"), "145.83");
    EXPECT_EQ(window->package().ra, 1750.0 / 12);
    calculate();
    EXPECT_EQ(window->result().raAllowed, 1750.0 / 12);
    EXPECT_EQ(shown("numRADeduct"), "145.83");

    click("Option3(0)");
    type({{"numRADeduct", "500"}});
    calculate();
    EXPECT_EQ(window->result().raAllowed, 500);
    EXPECT_EQ(shown("numRADeduct"), "500.00"); // what it read, as amounts are shown

    // Back: the last pass's limit, from which the next search starts.
    open<app::frmKalvinoMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "10000"}, {"numRADeduct", "1000"}});
    calculate();
    EXPECT_EQ(window->result().trialGross, 12126);
    EXPECT_EQ(window->package().ra, 1750.0 / 12);
    EXPECT_EQ(window->result().grossSalary, 12125.929);
    calculate();
    EXPECT_EQ(window->result().trialGross, 12126);
    EXPECT_EQ(shown("numRADeduct"), "145.83");
}

// Medical deductions count from 65: below it the field shows 0 after Calculate.
TEST_F(PackageWindows, MedicalDeductionsClearBelowSixtyFive) {
    open<app::frmKalvinoMon>();
    type({{"numAge", "64"}, {"numNetMonSalReq", "10000"}, {"numMedDeduct", "300"}});
    calculate();
    EXPECT_EQ(shown("numMedDeduct"), "0.00");
    EXPECT_EQ(window->package().medicalDeductions, 0);
    type({{"numAge", "65"}, {"numMedDeduct", "300"}});
    calculate();
    EXPECT_EQ(shown("numMedDeduct"), "300.00");
    EXPECT_EQ(window->result().medicalDeductions, 300);
}

// The messages: too many principal members (two are counted and shown), the fringe benefits
// above the net required, and a net no gross can give. Each has an OK button only and the
// main window's caption.
TEST_F(PackageWindows, MessagesAndTheirEffects) {
    open<app::frmFTaxMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "20000"}, {"numCCMedAidCont", "1500"}, {"numPMems", "3"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "Only a maximum of 2 are allowed i.e. Principal member & first beneficiary");
    EXPECT_EQ(messages.last().title, "Kalvino 2012");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::None);
    EXPECT_EQ(shown("numPMems"), "2");
    EXPECT_EQ(window->result().takeHome, 14470.625);

    messages.clear();
    open<app::frmKalvinoMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "10000"}, {"numTravAll", "10000"}});
    calculate();
    EXPECT_TRUE(messages.shown().empty()) << "equal is not more";
    EXPECT_NE(shown("numGrossSal"), "0.00");
    type({{"numTravAll", "10000.01"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, "Fringe benefits more than salary required!");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::None);
    expectShown({{"numGrossSal", "0.00"}, {"numTaxDeduct", "0.00"}, {"numTotCostComp", "0.00"}});

    // Pension and provident take every added rand: no gross gives the net.
    messages.clear();
    open<app::frmKalvinoMon>(withSettings([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 40;
    }));
    type({{"numAge", "40"}, {"numNetMonSalReq", "1000"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "No gross salary up to R 100 000 000 a month gives this net salary with these "
              "settings. Enter a smaller net salary, or lower the fund contributions in Setup.");
    EXPECT_EQ(shown("numGrossSal"), "0.00");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Every rand to the provident fund, with a travel allowance and another expense: the search
    // once ran until Cancel; now the window says at once that no gross gives the net.
    messages.clear();
    open<app::frmKalvinoAnn>(withSettings([](kalvino::Setup& s) { s.ProvCont = 100; }));
    type({{"numAge", "30"},
          {"numNetMonSalReq", "12478"},
          {"numTravAll", "9406"},
          {"numOtherDet(0)", "2821.22"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "No gross salary up to R 1 200 000 000 a year gives this net salary with these "
              "settings. Enter a smaller net salary, or lower the fund contributions in Setup.");
    EXPECT_EQ(shown("numGrossSal"), "0.00");
}

// A company car with a value but no cost shows its value as a once-off cost.
TEST_F(PackageWindows, OnceOffNote) {
    open<app::frmFTaxMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "20000"}, {"numCompCar", "150000"}});
    calculate();
    for (const char* name : {"sivbLB1(11)", "numOnceOff", "sivbLB1(5)"})
        EXPECT_TRUE(visible(name)) << name;
    EXPECT_EQ(control<QLabel>(window.get(), "sivbLB1(11)")->text(), "(plus a \"once-off\" cost of R");
    EXPECT_EQ(control<QLabel>(window.get(), "sivbLB1(5)")->text(),
              "for the company car and this does not include fuel, maintenance etc).");
    EXPECT_EQ(shown("numOnceOff"), "150000.00");

    type({{"numCCCompCar", "500"}});
    calculate();
    EXPECT_FALSE(visible("numOnceOff"));
    EXPECT_EQ(shown("numOnceOff"), "0.00");
}

// "&R/A Explained" works out limits A and C of the last calculation in annual figures.
TEST_F(PackageWindows, RaExplanation) {
    open<app::frmFTaxMon>(withSettings([](kalvino::Setup& s) { s.PensionCont = 10; }));
    QWidget* panel = control<QWidget>(window.get(), "Frame2");
    const auto line = [&](int i) {
        return control<QLabel>(panel, QStringLiteral("Label2(%1)").arg(i))->text();
    };
    click("cmdRAExpl");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(line(0), "The maximum R/A contribution allowed is the greater between A, B or C.");
    EXPECT_EQ(line(1), "A:  R 3 500 less employee pension contributions ");
    EXPECT_EQ(line(2), "B: R 1 750");
    EXPECT_EQ(line(3), "C: 15% of non-retirement funding income. ");
    EXPECT_EQ(line(4), "ie: R 3 500 - R0.00 = R0.00");
    EXPECT_EQ(line(5), "ie: R 0.00 X 15% = R0.00");
    click("cmdRAOK");
    EXPECT_FALSE(panel->isVisible());

    // A pension of R 250 a month (10 % of R 2 500), a travel allowance of R 1 000.
    type({{"numAge", "40"}, {"numNetMonSalReq", "3500"}, {"numTravAll", "1000"}});
    calculate();
    click("cmdRAExpl");
    EXPECT_EQ(line(4), "ie: R 3 500 - R3 000.00 = R500.00");
    EXPECT_EQ(line(5), "ie: R 12 000.00 X 15% = R1 800.00");
    click("cmdRAOK");

    type({{"numNetMonSalReq", "5000"}});
    calculate();
    click("cmdRAExpl");
    EXPECT_EQ(line(4), "ie: R 3 500 - R4 800.00 = - R1 300.00");

    // A calculation with nothing to work on leaves the working of the last one.
    click("cmdRAOK");
    type({{"numNetMonSalReq", "0"}});
    calculate();
    click("cmdRAExpl");
    EXPECT_EQ(line(4), "ie: R 3 500 - R4 800.00 = - R1 300.00");
    // Escape closes the panel as its "&OK" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}

// "&Print" calculates first, then shows the package print panel; a print writes the SalPackage
// row and runs the window's report. A back window leaves CostToComp as the forward print wrote it.
// "&Print" calculates what is typed; a calculation refused opens no print panel, so no report
// holds the zeros the refusal leaves.
TEST_F(PackageWindows, PrintOfARefusedPackageOpensNoPanel) {
    open<app::frmKalvinoMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "10000"}, {"numTravAll", "10000.01"}});
    click("cmdPrint");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, "Fringe benefits more than salary required!");
    EXPECT_FALSE(window->fraPrint->isVisible());
    EXPECT_TRUE(reports.runs().empty());
}

TEST_F(PackageWindows, PrintsTheSalPackageRecord) {
    open<app::frmFTaxMon>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "20000"}, {"numCCMedAidCont", "1500"}, {"numPMems", "2"}});
    click("cmdPrint");
    EXPECT_EQ(shown("numGrossSal"), "14470.63");
    app::PrintPanel* panel = window->fraPrint;
    EXPECT_EQ(panel->objectName(), "Frame1");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->nameLabel->text(), "Taxpayer's name :(max50Chrs.");
    EXPECT_EQ(panel->Option1, nullptr) << "the package reports are English only";
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{false, false, false, false, true}));
    typeInto(panel->nameEntry, "Thandi Mokoena");
    state.PrintLanguage = 1;
    QTest::mouseClick(panel->cmdVR, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(state.PrintLanguage, 1) << "the package windows leave the language alone";
    ASSERT_EQ(reports.runs().size(), 1u);
    EXPECT_EQ(reports.runs().back().templatePath, "FrwrdTax.rpt");
    EXPECT_EQ(reports.runs().back().previewTitle,
              "VivovodEdi2011 Monthly - To export printout click on the suitcase button or goto Help");
    const ReportFeedStore store(reportFeedFile(dir.path()));
    ReportRecord row = store.readRows("SalPackage").at(0);
    EXPECT_EQ(std::get<std::string>(*row.find("MonAnn")), "VivovodEdi Salary Package Calculation : Monthly");
    EXPECT_EQ(std::get<std::string>(*row.find("TPName")), "Thandi Mokoena");
    EXPECT_EQ(std::get<double>(*row.find("CostToComp")), 20000);
    EXPECT_EQ(std::get<double>(*row.find("GSal")), 14470.625);
    EXPECT_EQ(std::get<double>(*row.find("TaxFreeMedPrint")), 1440);

    open<app::frmKalvinoAnn>();
    type({{"numAge", "40"}, {"numNetMonSalReq", "120000"}});
    click("cmdPrint");
    QTest::mouseClick(window->fraPrint->cmdPD, Qt::LeftButton);
    ASSERT_EQ(reports.runs().size(), 2u);
    EXPECT_EQ(reports.runs().back().templatePath, "Kalvino.rpt");
    EXPECT_EQ(reports.runs().back().destination, 1);
    row = store.readRows("SalPackage").at(0);
    EXPECT_EQ(std::get<std::string>(*row.find("MonAnn")), "Kalvino Salary Package Calculation : Annual");
    EXPECT_EQ(std::get<std::string>(*row.find("MonAnnSal")), "Net annual salary required");
    EXPECT_EQ(std::get<double>(*row.find("GSal")), 145926.3705);
    EXPECT_EQ(std::get<double>(*row.find("CostToComp")), 20000);

    // "&Cancel" closes the panel without printing and gives the commands back.
    click("cmdPrint");
    QTest::mouseClick(window->fraPrint->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(reports.runs().size(), 2u);
    EXPECT_EQ(commandsEnabled(), (std::vector<bool>{true, true, true, true, true}));
}

} // namespace
} // namespace kalvino::test
