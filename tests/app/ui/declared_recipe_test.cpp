// Adding an input to a declared calculator is the member of its inputs struct and one row of its
// declaration. Here the row alone, added to a copy of each declaration, must give the field a row
// of its window, a key kalvino-calc reads (directly and in full, JSONL and CSV), a place in the
// saved inputs, and a field of the printed record and a column of its table, in both programs.
// A place that lists the fields by hand instead of reading the declaration misses it.
#include "app/app_fixture.hpp"
#include "app/car/frm2012CompCar.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/car/frmCarComparison.hpp"
#include "app/package/PackageWindow.hpp"
#include "app/ui/DeclaredWindow.hpp"
#include "common/period_cases.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/car/company_car_report.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/model/registry.hpp"
#include "engine/package/package_model.hpp"
#include "engine/report/feed_tables.hpp"
#include "records/batch.hpp"
#include "records/model_calculator.hpp"

#include <QLabel>
#include <sstream>

namespace kalvino::test {
namespace {

// The added field keeps its value here, standing in for the member the recipe adds to the
// inputs struct: whatever reads or writes the field goes through the declared get and set.
double addedValue = 0;
template <typename Inputs> double getAdded(const Inputs&) {
    return addedValue;
}
template <typename Inputs> void setAdded(Inputs&, double value) {
    addedValue = value;
}

constexpr const char* kKey = "recipe_levy";
constexpr const char* kControl = "numRecipeLevy";
constexpr const char* kLabel = "Recipe levy";
constexpr const char* kCaptionField = "RecipeLevy";
constexpr const char* kValueField = "RecipeLevyNum";
constexpr double kMaximum = 1000;

// The declaration with one row more: a whole-rand amount of 0 to 1 000 with its report caption
// and value.
template <typename Model> Model withAddedRow(const Model& declared) {
    Model model = declared;
    using Inputs = std::remove_cvref_t<decltype(model.openingInputs())>;
    InputField<Inputs> row{kKey,
                           kControl,
                           kLabel,
                           FieldKind::Whole,
                           0,
                           kMaximum,
                           getAdded<Inputs>,
                           setAdded<Inputs>,
                           {kCaptionField, "Recipe levy", "Resepheffing"},
                           kValueField};
    model.inputs.push_back(row);
    return model;
}

// The window as DeclaredWindow builds it from a declaration, its print's record within reach.
template <typename Inputs, typename Result> class RecipeWindow : public app::DeclaredWindow<Inputs, Result> {
public:
    using app::DeclaredWindow<Inputs, Result>::DeclaredWindow;
    using app::DeclaredWindow<Inputs, Result>::reportRecord;
};

// The car comparison's window, built from a declaration with the row added.
class RecipeComparison : public app::frmCarComparison {
public:
    RecipeComparison(app::AppContext& context, const CalculatorEntry&, const Model& model)
        : app::frmCarComparison(context, model) {}
    using app::frmCarComparison::reportRecord;
};

// The car allowance's window, built from a declaration with the row added.
class RecipeCarAllowance : public app::frmCarAll1 {
public:
    RecipeCarAllowance(app::AppContext& context, const CalculatorEntry&, const Model& model)
        : app::frmCarAll1(context, model) {}
    using app::frmCarAll1::reportRecord;
};

const FieldValue* fieldOf(const ReportRecord& record, const char* name) {
    for (const ReportField& f : record.fields)
        if (f.name == name)
            return &f.value;
    return nullptr;
}

bool hasColumn(const std::vector<FeedColumn>& columns, const char* name, FieldType type) {
    for (const FeedColumn& c : columns)
        if (std::string_view(c.name) == name)
            return c.type == type;
    return false;
}

// Keeps each printed record, in English.
class KeptReports : public records::ReportSink {
public:
    void write(int, const records::PrintedReport& report) override {
        kept.push_back(report.rowsIn(ReportLanguage::English));
    }
    std::vector<std::vector<ReportRecord>> kept;
};

// One record through a kalvino-calc calculator: its output line.
std::string run(const records::Calculator& calculator, const std::string& text, records::Format format,
                bool direct, records::ReportSink* reports = nullptr) {
    std::istringstream in(text);
    std::ostringstream out;
    records::BatchControl control;
    control.directReading = direct;
    records::runBatch(calculator, in, out, format, Setup{}, reports, control);
    return out.str();
}

// Other keys a record gives before the added one (the package window's choice, its amount), each
// with its value as JSON writes it.
using GivenKeys = std::vector<std::pair<std::string, std::string>>;

// A JSONL line of the keys given and then `rest`.
std::string jsonLine(const GivenKeys& given, const std::string& rest) {
    std::string line = "{";
    for (const auto& [key, value] : given)
        line += "\"" + key + "\":" + value + ",";
    return line + rest + "}\n";
}

// A CSV header and row of the keys given and then the added key's value.
std::string csvRows(const GivenKeys& given, const std::string& value) {
    std::string header, row;
    for (const auto& [key, json] : given) {
        header += key + ",";
        row += (json.front() == '"' ? json.substr(1, json.size() - 2) : json) + ",";
    }
    return header + kKey + "\n" + row + value + "\n";
}

// kalvino-calc's side of an added row: the calculator built from the same declaration reads the
// key on its direct path and in full, from JSONL and CSV, holds it to the same range and prints
// it; the calculator as declared knows no such key.
template <typename Model>
void kalvinoCalcReadsAndPrintsTheRow(const CalculatorEntry& entry, const Model& model,
                                     const GivenKeys& given = {}) {
    SCOPED_TRACE(entry.window);
    const records::Calculator calculator = records::modelCalculator(entry, model);
    const std::string line = jsonLine(given, std::string("\"") + kKey + "\":321");
    for (const bool direct : {true, false}) {
        addedValue = 0;
        const std::string read = run(calculator, line, records::Format::Jsonl, direct);
        EXPECT_NE(read.find("\"ok\":true"), std::string::npos) << read;
        EXPECT_EQ(addedValue, 321) << "direct " << direct;
        addedValue = 0;
        EXPECT_NE(run(calculator, csvRows(given, "322"), records::Format::Csv, direct).find("true"),
                  std::string::npos);
        EXPECT_EQ(addedValue, 322) << "CSV, direct " << direct;
        const std::string refused = run(calculator, jsonLine(given, std::string("\"") + kKey + "\":1001"),
                                        records::Format::Jsonl, direct);
        EXPECT_NE(refused.find(std::string(kKey) + ": "), std::string::npos) << refused;
    }
    const std::string unknown =
        run(*records::findCalculator(entry.cliName), line, records::Format::Jsonl, true);
    EXPECT_NE(unknown.find("unknown key"), std::string::npos) << unknown;

    // ...and prints it: the record its report is laid out from carries the field.
    KeptReports reports;
    run(calculator, jsonLine(given, std::string("\"") + kKey + "\":321,\"employee\":\"Recipe\""),
        records::Format::Jsonl, true, &reports);
    ASSERT_EQ(reports.kept.size(), 1u);
    ASSERT_FALSE(reports.kept[0].empty());
    ASSERT_NE(fieldOf(reports.kept[0].front(), kValueField), nullptr);
    EXPECT_EQ(*fieldOf(reports.kept[0].front(), kValueField), FieldValue(321.0));
}

using Recipe = AppFixture;

// The stored table is the declared record's, column for column, and the record with the row has
// `added` columns more, its figure's among them. A report whose fields follow the method chosen
// (`byMethod`, the car allowance's) has a table of every method's columns, those the opening
// inputs' method writes among them.
void expectColumns(const CalculatorEntry& entry, const std::vector<FeedColumn>& declared,
                   const std::vector<FeedColumn>& withRow, std::size_t added, bool byMethod = false) {
    const FeedTable* table = findFeedTable(entry.report.table);
    ASSERT_NE(table, nullptr);
    if (byMethod) {
        for (const FeedColumn& c : declared)
            EXPECT_TRUE(hasColumn(table->columns, c.name, c.type)) << c.name;
    } else {
        ASSERT_EQ(table->columns.size(), declared.size());
        for (std::size_t k = 0; k < declared.size(); ++k)
            EXPECT_STREQ(table->columns[k].name, declared[k].name);
    }
    EXPECT_EQ(withRow.size(), declared.size() + added);
    EXPECT_TRUE(hasColumn(withRow, kValueField, FieldType::Double));
}

// The window's side of an added row, in a window built from the declaration with the row: a
// captioned row whose typing is stored at once, a calculation without a word, the field in the
// record the window's print writes (`printed`), the saved inputs, which open again, and a figure
// beyond its range refused, naming its key.
template <typename Window, typename Printed>
void windowTakesTheRow(Recipe& fixture, Window& window, Printed printed) {
    auto* field = control<app::NumberField>(&window, kControl);
    ASSERT_NE(field, nullptr);
    bool labelled = false;
    for (const QLabel* label : window.template findChildren<QLabel*>())
        labelled = labelled || label->text() == QLatin1String(kLabel);
    EXPECT_TRUE(labelled);
    typeInto(field, QStringLiteral("250"));
    EXPECT_EQ(addedValue, 250);
    clickOn(&window, "cmdCalculate");
    EXPECT_TRUE(fixture.messages.shown().empty());
    const ReportRecord record = printed();
    ASSERT_NE(fieldOf(record, kValueField), nullptr);
    EXPECT_EQ(*fieldOf(record, kValueField), FieldValue(250.0));

    // Saved and opened again: the field shows what was saved, and the inputs hold it.
    const QString saved = QString::fromStdString((fixture.dir.path() / "recipe.json").string());
    ASSERT_TRUE(window.saveInputs(saved));
    EXPECT_EQ(window.inputRecord()[kKey], 250);
    typeInto(field, QStringLiteral("7"));
    ASSERT_EQ(addedValue, 7);
    ASSERT_TRUE(window.openInputs(saved));
    EXPECT_EQ(field->value(), 250);
    EXPECT_EQ(addedValue, 250);
    // Beyond its declared range the field refuses, naming its key.
    typeInto(field, QStringLiteral("1001"));
    EXPECT_FALSE(field->readWhole());
    EXPECT_FALSE(window.runCalculate());
    ASSERT_FALSE(fixture.messages.shown().empty());
    EXPECT_NE(fixture.messages.last().text.toStdString().find(kKey), std::string::npos)
        << fixture.messages.last().text.toStdString();
    fixture.messages.clear();
}

// `Window` is the calculator's own window class where it adds to what DeclaredWindow does (void:
// DeclaredWindow alone).
template <typename Window = void, typename Inputs, typename Result>
void addedRowServesBothPrograms(Recipe& fixture, const char* windowName,
                                const CalculatorModel<Inputs, Result>& declared) {
    using Shown = std::conditional_t<std::is_void_v<Window>, RecipeWindow<Inputs, Result>, Window>;
    SCOPED_TRACE(windowName);
    const CalculatorEntry& entry = *findCalculatorEntry(windowName);
    const CalculatorModel<Inputs, Result> model = withAddedRow(declared);
    addedValue = 0;

    // The window as DeclaredWindow builds it (with what its own class adds), whose print writes
    // the row's caption too. A window that keeps its inputs across openings starts from a
    // record's opening inputs, which its check takes.
    if (model.sharedInputs)
        model.sharedInputs(fixture.state) = model.openingInputs();
    Shown window(fixture.context, entry, model);
    ASSERT_TRUE(window.open());
    showActive(&window);
    windowTakesTheRow(fixture, window, [&window, &model] {
        const ReportRecord printed = window.reportRecord("Recipe", ReportLanguage::Afrikaans);
        EXPECT_NE(fieldOf(printed, kCaptionField), nullptr);
        if (const FieldValue* caption = fieldOf(printed, kCaptionField))
            EXPECT_EQ(*caption, FieldValue(std::string(model.englishOnly ? "Recipe levy" : "Resepheffing")));
        return printed;
    });

    kalvinoCalcReadsAndPrintsTheRow(entry, model);

    // The report table's columns come from the declaration, the row's caption's among them.
    const std::vector<FeedColumn> columns = declaredFeedColumns(model);
    expectColumns(entry, declaredFeedColumns(declared), columns, 2, declared.reportFile != nullptr);
    EXPECT_TRUE(hasColumn(columns, kCaptionField, FieldType::Text));
    fixture.messages.clear();
}

TEST_F(Recipe, APeriodInputIsItsDeclarationRowAlone) {
    addedRowServesBothPrograms(*this, "frmAnnual", annualModel());
    addedRowServesBothPrograms(*this, "frmMonthly", monthlyModel());
    addedRowServesBothPrograms(*this, "frmWeekly", weeklyModel());
    addedRowServesBothPrograms(*this, "frmDaily", dailyModel());
}

TEST_F(Recipe, ACompanyHouseInputIsItsDeclarationRowAlone) {
    addedRowServesBothPrograms(*this, "frmCompHouse", companyHouseModel());
}

TEST_F(Recipe, ACarComparisonInputIsItsDeclarationRowAlone) {
    addedRowServesBothPrograms<RecipeComparison>(*this, "frmCarComparison", carComparisonModel());
}

TEST_F(Recipe, ACarAllowanceInputIsItsDeclarationRowAlone) {
    addedRowServesBothPrograms<RecipeCarAllowance>(*this, "frmCarAll1", carAllowanceModel());
}

// The package windows' own class, the record its print writes within reach.
class RecipePackageWindow : public app::PackageWindow {
public:
    using app::PackageWindow::PackageWindow;
    using app::PackageWindow::reportRecord;
};

// A package input: each of the four windows, given the declaration of its direction and period
// with the row, shows it and prints it, and the package calculator built from it reads it
// whichever window a record's choice picks, and prints it in that window's record.
TEST_F(Recipe, APackageInputIsItsDeclarationRowAlone) {
    struct Window {
        const char* name;
        PackageDirection direction;
        PackagePeriod period;
        const char* amount;
    };
    for (const Window& w :
         {Window{"frmFTaxMon", PackageDirection::Forward, PackagePeriod::Monthly, "20000"},
          Window{"frmFTaxAnn", PackageDirection::Forward, PackagePeriod::Annual, "240000"},
          Window{"frmKalvinoMon", PackageDirection::Back, PackagePeriod::Monthly, "15000"},
          Window{"frmKalvinoAnn", PackageDirection::Back, PackagePeriod::Annual, "180000"}}) {
        SCOPED_TRACE(w.name);
        const PackageModel& declared = packageModel(w.direction, w.period);
        const PackageModel model = withAddedRow(declared);
        const char* amount = findPackageInput(model, "amount")->objectName;
        addedValue = 0;
        RecipePackageWindow window(context, w.name, model);
        ASSERT_TRUE(window.open());
        showActive(&window);
        typeIn(&window, amount, QString::fromLatin1(w.amount));
        windowTakesTheRow(*this, window,
                          [&window] { return window.reportRecord("Recipe", ReportLanguage::English); });

        const CalculatorEntry& entry = *findCalculatorEntry(w.name);
        GivenKeys given;
        for (const auto& [key, value] : entry.cliChoice)
            given.emplace_back(key, "\"" + std::string(value) + "\"");
        given.emplace_back("amount", w.amount);
        kalvinoCalcReadsAndPrintsTheRow(entry, model, given);

        // The SalPackage table's columns are the declared record's; the record with the row has
        // its caption's and its figure's columns.
        const std::vector<FeedColumn> declaredColumns = declaredFeedColumns(declared);
        const std::vector<FeedColumn> columns = declaredFeedColumns(model);
        EXPECT_EQ(columns.size(), declaredColumns.size() + 2);
        EXPECT_TRUE(hasColumn(columns, kCaptionField, FieldType::Text));
        EXPECT_TRUE(hasColumn(columns, kValueField, FieldType::Double));
        for (const FeedColumn& c : declaredColumns)
            EXPECT_NE(findFeedTable(entry.report.table)->column(c.name), nullptr) << c.name;
    }
}

// The company car window, its print's rows within reach.
class RecipeCompanyCarWindow : public app::frm2012CompCar {
public:
    using app::frm2012CompCar::frm2012CompCar;
    using app::frm2012CompCar::reportRows;
};

// A vehicle's input: the company car window, given the vehicle's declaration with the row, shows
// it on the vehicle added and prints it in the vehicle's row; kalvino-calc reads it for one vehicle
// given by its keys and prints it in the row of the compcar table the declaration lays out.
TEST_F(Recipe, ACompanyCarInputIsItsDeclarationRowAlone) {
    const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& declared = companyCarVehicleModel();
    const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures> model = withAddedRow(declared);
    addedValue = 0;
    state.companyCars = CompanyCarList{};
    RecipeCompanyCarWindow window(context, nullptr, model);
    ASSERT_TRUE(window.open());
    showActive(&window);
    clickOn(&window, "cmdAdd");
    for (const InputField<CompanyCarRecord>& f : model.inputs)
        if (std::string_view(f.key) == "registration")
            typeIn(&window, f.objectName, QStringLiteral("CA 1"));
    windowTakesTheRow(*this, window, [&window] {
        const std::vector<ReportRecord> rows = window.reportRows(ReportLanguage::English);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? ReportRecord{} : rows.front();
    });

    const CalculatorEntry& entry = *findCalculatorEntry(app::frm2012CompCar::kName);
    kalvinoCalcReadsAndPrintsTheRow(entry, model);

    // The compcar table's columns are the declared vehicle's row; the row with the input has its
    // figure's column.
    expectColumns(entry, declaredFeedColumns(compcarReport(declared)),
                  declaredFeedColumns(compcarReport(model)), 1);
}

} // namespace
} // namespace kalvino::test
