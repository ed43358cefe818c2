#include "period/period_tax.hpp"

namespace kalvino {

UifSdl computeUifSdl(const PeriodAmounts& a, Money taxableTA, Money limit, const PeriodSettings& s) {
    // Commission and the deductions stay out of the UIF basis.
    const Money uifBasis = a.salary + a.bonus + taxableTA;
    const Money base = uifBasis > limit ? limit : uifBasis;
    UifSdl r;
    r.uifEmployee = base * s.employeeUif / 100.0;
    r.uifEmployer = base * s.employerUif / 100.0;
    r.sdl = (uifBasis - (a.pension + a.ra) + a.commission) * (s.skillsLevy / 100.0);
    return r;
}

} // namespace kalvino
