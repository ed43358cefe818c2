#pragma once

#include "engine/package/package_model.hpp"
#include "records/calculators.hpp"

namespace kalvino::records {

// The four salary package windows as one batch calculator: each record names its direction
// (forward, from the package; back, from the net salary required) and its period.
Calculator packageCalculator(const CalculatorEntry& entry);

// A package record's settings (each overridable by its key), declared inputs and four
// other-expense rows, read as kalvino-calc and the window's Open inputs both read them. Returns
// the settings; `in` takes the inputs.
Setup readPackageInputs(RecordReader& r, const PackageModel& model, const Setup& base, SalaryPackage& in);

} // namespace kalvino::records
