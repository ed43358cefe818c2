#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/house/company_house_model.hpp"

#include <memory>

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmCompHouse.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<CompanyHouseState, CompanyHouseResult>;

// The taxable value of accommodation the employer provides. Its inputs live in the shared
// state, so they outlast the window until "&Initialise All".
class frmCompHouse : public DeclaredWindow<CompanyHouseState, CompanyHouseResult> {
public:
    static constexpr const char* kName = "frmCompHouse";
    explicit frmCompHouse(AppContext& context, QWidget* parent = nullptr);

    // The window's own report engine: its prints never change the settings of the engine the
    // other windows share.
    std::unique_ptr<ReportEngine> rptCompHousePrint;

protected:
    bool calculate() override;
    ReportEngine& reportEngine() override { return *rptCompHousePrint; }
    void changeEvent(QEvent* event) override;
    // The months are stored when the field is left, and only once they lie in 1 to 12.
    bool storesTyped(const InputField<CompanyHouseState>& f, double value) const override;

private:
    NumberField* field(const char* key) const { return static_cast<NumberField*>(inputControl(key)); }
    // Accepts the months typed, or refuses them and shows the months held again.
    bool commitMonths();

    bool committingMonths_ = false;
};

} // namespace kalvino::app
