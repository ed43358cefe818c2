#pragma once

#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/car/company_car.hpp"
#include "engine/car/company_car_fields.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kalvino::app {

// The fringe benefit of every company car an employee had the full use of, one vehicle at a
// time, with the adjustment to taxable income over all of them. The vehicles live in shared
// state, so they are still there when the window is opened again; every field writes straight
// into the vehicle shown. The window is built from a vehicle's declaration, by default the
// company car's own.
class frm2012CompCar : public CalculatorWindow {
    Q_OBJECT
public:
    using VehicleModel = CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>;
    static constexpr const char* kName = "frm2012CompCar";
    explicit frm2012CompCar(AppContext& context, QWidget* parent = nullptr,
                            const VehicleModel& model = companyCarVehicleModel());

    bool open() override;

    QPushButton* cmdBack;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdForward;
    QPushButton* cmdTransfer; // hidden: publishes the total without calculating

protected:
    bool calculate() override;
    void printReport() override;
    // The rows a print writes: every vehicle recomputed, each as the declaration has its row.
    std::vector<ReportRecord> reportRows(ReportLanguage language);
    // Closing is refused while an end date before the start date is pending; otherwise the
    // vehicle shown is computed once more and the list stays in shared state.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void writeInputs(InputRecord& record) const override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    const InputField<CompanyCarRecord>& declaredInput(std::string_view key) const;
    const ResultField<CompanyCarVehicleFigures>& declaredFigure(std::string_view key) const;
    CompanyCarList& list();
    CompanyCarRecord& record();
    // The control of a declared input or figure, by its key.
    template <typename Control> Control* input(std::string_view key) const;
    template <typename Control> Control* figure(std::string_view key) const;
    QLineEdit* registration() const;
    DateField* startDate() const;
    DateField* endDate() const;

    void add();
    void move(void (*step)(CompanyCarList&, CompanyCarResult&));
    void remove();

    // Fills every field from the vehicle shown, registration number first.
    void showRecord();
    void showResults();
    void showCaption();

    // "Enable all" or "disable all", then the named controls on (and off).
    void applyRule(bool all, std::initializer_list<QWidget*> on, std::initializer_list<QWidget*> off = {});
    void setPrintEnabled(bool enabled);
    void setRegistrationPairEnabled();
    void registrationRule();
    void navigationRule();

    void startDateEntered(std::optional<DayDate> date);
    void endDateEntered(std::optional<DayDate> date);
    void dateRefused(const Refusal& refusal, DateField* field);

    const VehicleModel& model_;
    CompanyCarResult shown_;
    bool showing_ = false;             // filling the fields from the record: nothing to write back
    std::vector<QWidget*> everything_; // what "enable all" and "disable all" set
    bool activationWatched_ = false;
};

} // namespace kalvino::app
