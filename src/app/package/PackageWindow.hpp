#pragma once

#include "app/package/PackageBars.hpp"
#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/ListRows.hpp"
#include "app/ui/NumberField.hpp"
#include "app/ui/OverlayPanel.hpp"
#include "engine/package/package_model.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kalvino::app {

// A salary package window: forward, from the total package an employer budgets to the
// employee's take-home salary and the employer's total cost; or back, from the net salary the
// employee is to take home to the gross salary and cost that yield it. Monthly or annual amounts.
// Typing stores each input in the window's package at once; the figures change only when the
// window calculates ("&Calculate", "&Print", the setup panel's "O&K"). A new window waits for its
// first Calculate. The window is built from its declaration, which names its direction and
// period.
class PackageWindow : public CalculatorWindow {
    Q_OBJECT
public:
    PackageWindow(AppContext& context, const char* name, const PackageModel& model,
                  QWidget* parent = nullptr);

    // Reads the settings and clears every input and figure. False when the settings cannot be
    // read: the clerk has been told, and the window must not open.
    bool open() override;

    PackageDirection direction() const { return direction_; }
    PackagePeriod period() const { return period_; }
    // The inputs as typed (after a calculation: as it left them), the last calculation's figures
    // and the working settings.
    const SalaryPackage& package() const { return in_; }
    const PackageResult& result() const { return result_; }
    const Setup& workingSettings() const { return settings_; }

    // The RA directive: Option3[0] "&Yes", Option3[1] "&No".
    std::array<QRadioButton*, 2> Option3{};
    // The once-off note: its caption sivbLB1[11], the car's value, its second line sivbLB1[5].
    std::array<QLabel*, 12> sivbLB1{};
    NumberField* numOnceOff = nullptr;
    // Where the package goes, redrawn on every calculation.
    PackageBars* picPackageBars;

    QPushButton* cmdRAExpl;
    // The RA explanation panel: the rule, the working of limits A and C in annual figures.
    OverlayPanel* Frame2;
    std::array<QLabel*, 6> Label2{};
    QPushButton* cmdRAOK;

protected:
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
    void setCommandsEnabled(bool enabled) override;
    void showPrintPanel() override;
    void settingsChanged() override;
    bool calculateForPrint() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void writeInputs(InputRecord& record) const override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    struct Typed {
        const InputField<SalaryPackage>* field;
        NumberField* control;
    };
    struct Shown {
        const ResultField<PackageResult>* field;
        NumberField* control;
    };

    void makeInputs();
    void makeOtherExpenses();
    void makeFigures();
    void layOut();
    void makeRaExplanation();
    QWidget* control(const QString& objectName) const;
    QWidget* control(const char* objectName) const { return control(QLatin1String(objectName)); }
    // The control of a declared input or figure, or (mirror) the copy of an input in the
    // cost-to-company column; and its label.
    QWidget* controlOf(const char* key, bool mirror) const;
    const char* labelOf(const char* key) const;
    // Shows the package in its fields; `changedOnly` leaves a field that already holds its value
    // alone, so the clerk's own text stays as typed.
    void showPackage(const SalaryPackage& values, bool changedOnly);
    void showFigures(const PackageResult& figures);
    void tell(const std::string& message);

    PackageDirection direction_;
    PackagePeriod period_;
    const PackageModel& model_;
    // The form's rows, a row of its own for each input the declaration's rows do not name.
    std::vector<PackageRow> rows_;
    SalaryPackage in_;
    Setup settings_;
    PackageResult result_;
    // The work values of the last calculation that computed anything: what the RA explanation
    // works from when a later calculation had nothing to work on.
    PackageResult work_;
    // The inputs as the last calculation that worked left them, and its settings: while the
    // window still holds both, its figures are current.
    struct Calculated {
        SalaryPackage inputs;
        Setup settings;
    };
    std::optional<Calculated> current_;
    std::vector<Typed> typed_;
    std::vector<Shown> shown_;
    std::vector<QWidget*> controls_;
    // The settings whose fields rewrite their text when left: those saved from the working copy.
    std::vector<NumberField*> rewritten_;
    std::unique_ptr<ListRows<SalaryPackage>> otherExpenses_;
};

// The four package windows: the one class under each window's name, built from the declaration
// of its direction and period unless given another.
template <const char* Name, PackageDirection Direction, PackagePeriod Period>
class PackageWindowOf : public PackageWindow {
public:
    static constexpr const char* kName = Name;
    explicit PackageWindowOf(AppContext& context, QWidget* parent = nullptr,
                             const PackageModel& model = packageModel(Direction, Period))
        : PackageWindow(context, Name, model, parent) {}
};

inline constexpr char kFTaxMon[] = "frmFTaxMon";
inline constexpr char kFTaxAnn[] = "frmFTaxAnn";
inline constexpr char kKalvinoMon[] = "frmKalvinoMon";
inline constexpr char kKalvinoAnn[] = "frmKalvinoAnn";
using frmFTaxMon = PackageWindowOf<kFTaxMon, PackageDirection::Forward, PackagePeriod::Monthly>;
using frmFTaxAnn = PackageWindowOf<kFTaxAnn, PackageDirection::Forward, PackagePeriod::Annual>;
using frmKalvinoMon = PackageWindowOf<kKalvinoMon, PackageDirection::Back, PackagePeriod::Monthly>;
using frmKalvinoAnn = PackageWindowOf<kKalvinoAnn, PackageDirection::Back, PackagePeriod::Annual>;

} // namespace kalvino::app
