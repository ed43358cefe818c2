#pragma once

namespace kalvino {

// kalvino-calc year-end: the tax certificates and the reconciliation of a tax year's monthly
// payroll files. `argv[0]` is "year-end"; returns the program's exit status.
int runYearEnd(int argc, char** argv);

} // namespace kalvino
