#pragma once

#include "app/AppContext.hpp"
#include "app/ui/ChildWindow.hpp"
#include "engine/model/registry.hpp"

namespace kalvino::app {

// The desktop program's half of the calculator registry: makes the window of a built calculator,
// or returns null for one whose window is still to come.
ChildWindow* makeCalculatorWindow(const CalculatorEntry& entry, AppContext& context);

} // namespace kalvino::app
