#pragma once

#include "engine/period/period_inputs.hpp"
#include "engine/tax/daydate.hpp"

namespace kalvino {

struct AnnualInputs {
    PeriodAmounts amounts;
    DayDate start = TaxYear::first;
    DayDate end = TaxYear::last;
};

struct AnnualResult {
    Money taxableTA = 0; // travel allowance x inclusion rate, unrounded
    Money site = 0;
    Money paye = 0;
    Money total = 0;
    Money taxNoBonus = 0;
    Money medicalUsed = 0; // the medical amount as the calculation held it (0 below age 65)
};

// Income tax for the tax year or the part of it employed, split into SITE and PAYE, with the
// bonus taxed as the difference between the tax with and without it. Needs start <= end.
AnnualResult computeAnnual(const AnnualInputs& in, double taRate);

} // namespace kalvino
