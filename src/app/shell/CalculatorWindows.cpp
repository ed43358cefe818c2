/*
 * Turns a registry entry into its calculator window by matching the entry's window name against a
 * fixed table that pairs each window class's kName with a function building that window from the
 * shared context. A name with no match gives null, so the caller can leave that calculator without
 * a window.
 */
#include "app/shell/CalculatorWindows.hpp"

#include "app/car/frm2012CompCar.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/car/frmCarComparison.hpp"
#include "app/house/frmCompHouse.hpp"
#include "app/package/PackageWindow.hpp"
#include "app/period/frmAnnual.hpp"
#include "app/period/frmDaily.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/period/frmWeekly.hpp"

#include <string_view>

namespace kalvino::app {

namespace {

struct Maker {
    const char* window;
    ChildWindow* (*make)(AppContext&);
};

// A captureless lambda converts to the plain function pointer Maker holds, so the table needs no
// allocation per entry.
template <typename Window> Maker maker() {
    return {Window::kName, [](AppContext& context) -> ChildWindow* { return new Window(context); }};
}

} // namespace

ChildWindow* makeCalculatorWindow(const CalculatorEntry& entry, AppContext& context) {
    // Built once, on the first call; the match is by text, so each class's kName must equal the
    // registry's window string exactly, and the first equal name wins.
    static const Maker makers[] = {maker<frmAnnual>(),  maker<frmMonthly>(),    maker<frmWeekly>(),
                                   maker<frmDaily>(),   maker<frmKalvinoMon>(), maker<frmKalvinoAnn>(),
                                   maker<frmFTaxMon>(), maker<frmFTaxAnn>(),    maker<frm2012CompCar>(),
                                   maker<frmCarAll1>(), maker<frmCompHouse>(),  maker<frmCarComparison>()};
    for (const Maker& m : makers)
        if (std::string_view(m.window) == entry.window)
            return m.make(context);
    return nullptr;
}

} // namespace kalvino::app
