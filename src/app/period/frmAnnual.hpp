#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/period/period_model.hpp"

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmAnnual.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<AnnualInputs, AnnualResult>;

// The annual tax, split into SITE and PAYE. Each date bounds the other, so the start never
// comes after the end.
class frmAnnual : public DeclaredWindow<AnnualInputs, AnnualResult> {
public:
    static constexpr const char* kName = "frmAnnual";
    explicit frmAnnual(AppContext& context, QWidget* parent = nullptr);
};

} // namespace kalvino::app
