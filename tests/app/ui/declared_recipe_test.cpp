// Adding an input to a declared calculator is the member of its inputs struct and one row of its
// declaration. Here the row alone, added to a copy of each declaration, must give the field a row
// of its window, a key kalvino-calc reads (directly and in full, JSONL and CSV), a place in the
// saved inputs, and a field of the printed record and a column of its table, in both programs.
// A place that lists the fields by hand instead of reading the declaration misses it.
#include "app/app_fixture.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/car/frmCarComparison.hpp"
#include "app/ui/DeclaredWindow.hpp"
#include "common/period_cases.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/model/registry.hpp"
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

// kalvino-calc's side of an added row: the calculator built from the same declaration reads the
// key on its direct path and in full, from JSONL and CSV, holds it to the same range and prints
// it; the calculator as declared knows no such key.
template <typename Model>
void kalvinoCalcReadsAndPrintsTheRow(const CalculatorEntry& entry, const Model& model) {
    SCOPED_TRACE(entry.window);
    const records::Calculator calculator = records::modelCalculator(entry, model);
    const std::string line = std::string("{\"") + kKey + "\":321}\n";
    for (const bool direct : {true, false}) {
        addedValue = 0;
        EXPECT_NE(run(calculator, line, records::Format::Jsonl, direct).find("\"ok\":true"),
                  std::string::npos);
        EXPECT_EQ(addedValue, 321) << "direct " << direct;
        addedValue = 0;
        EXPECT_NE(run(calculator, std::string(kKey) + "\n322\n", records::Format::Csv, direct).find("true"),
                  std::string::npos);
        EXPECT_EQ(addedValue, 322) << "CSV, direct " << direct;
        const std::string refused =
            run(calculator, std::string("{\"") + kKey + "\":1001}\n", records::Format::Jsonl, direct);
        EXPECT_NE(refused.find(std::string(kKey) + ": "), std::string::npos) << refused;
    }
    const std::string unknown =
        run(*records::findCalculator(entry.cliName), line, records::Format::Jsonl, true);
    EXPECT_NE(unknown.find("unknown key"), std::string::npos) << unknown;

    // ...and prints it: the record its report is laid out from carries the field.
    KeptReports reports;
    run(calculator, std::string("{\"") + kKey + "\":321,\"employee\":\"Recipe\"}\n", records::Format::Jsonl,
        true, &reports);
    ASSERT_EQ(reports.kept.size(), 1u);
    ASSERT_FALSE(reports.kept[0].empty());
    ASSERT_NE(fieldOf(reports.kept[0].front(), kValueField), nullptr);
    EXPECT_EQ(*fieldOf(reports.kept[0].front(), kValueField), FieldValue(321.0));
}

using Recipe = AppFixture;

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

    // The window: a captioned row whose typing is stored at once, in the saved inputs and in
    // the record its print writes after a calculation.
    // A window that keeps its inputs across openings starts from a record's opening inputs, which
    // its check takes.
    if (model.sharedInputs)
        model.sharedInputs(fixture.state) = model.openingInputs();
    Shown window(fixture.context, entry, model);
    ASSERT_TRUE(window.open());
    showActive(&window);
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
    const ReportRecord printed = window.reportRecord("Recipe", ReportLanguage::Afrikaans);
    ASSERT_NE(fieldOf(printed, kValueField), nullptr);
    EXPECT_EQ(*fieldOf(printed, kValueField), FieldValue(250.0));
    ASSERT_NE(fieldOf(printed, kCaptionField), nullptr);
    EXPECT_EQ(*fieldOf(printed, kCaptionField),
              FieldValue(std::string(model.englishOnly ? "Recipe levy" : "Resepheffing")));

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

    kalvinoCalcReadsAndPrintsTheRow(entry, model);

    // The report table's columns come from the declaration: the stored table is the declared
    // one's, and the declaration with the row has the row's two columns.
    const FeedTable* table = findFeedTable(entry.report.table);
    ASSERT_NE(table, nullptr);
    const std::vector<FeedColumn> declaredColumns = declaredFeedColumns(declared);
    if (declared.reportFile) {
        // A report whose fields follow the method chosen (the car allowance's): its table holds
        // every method's columns, those the opening inputs' method writes among them.
        for (const FeedColumn& c : declaredColumns)
            EXPECT_TRUE(hasColumn(table->columns, c.name, c.type)) << c.name;
    } else {
        ASSERT_EQ(table->columns.size(), declaredColumns.size());
        for (std::size_t k = 0; k < declaredColumns.size(); ++k)
            EXPECT_STREQ(table->columns[k].name, declaredColumns[k].name);
    }
    const std::vector<FeedColumn> columns = declaredFeedColumns(model);
    EXPECT_EQ(columns.size(), declaredColumns.size() + 2);
    EXPECT_TRUE(hasColumn(columns, kValueField, FieldType::Double));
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

} // namespace
} // namespace kalvino::test
