// The back salary package: the gross search beside plain R 1 stepping, for monthly and annual
// nets of R 10 000, R 100 000 and R 1 000 000. "passes" counts the passes per search, each one
// look-up of the income tax table.
#include "engine/package/salary_package.hpp"

#include <benchmark/benchmark.h>

namespace {

kalvino::Setup benchSetup() {
    kalvino::Setup s; // pension 7.5 % and 10 %, UIF and skills levy 1 %, UIF limit R 12 478
    return s;
}

kalvino::PackageOutcome fast(const kalvino::SalaryPackage& in, kalvino::PackagePeriod period,
                             const kalvino::Setup& setup, kalvino::SearchStats* stats) {
    return kalvino::SearchGross(in, period, setup, stats);
}

template <kalvino::PackageOutcome (*Search)(const kalvino::SalaryPackage&, kalvino::PackagePeriod,
                                            const kalvino::Setup&, kalvino::SearchStats*)>
void Back(benchmark::State& state, kalvino::PackagePeriod period) {
    const kalvino::SalaryPackage in{.age = 40,
                                    .amount = static_cast<double>(state.range(0)),
                                    .medicalAid = 1200,
                                    .medicalAidEmployer = 1000,
                                    .principalMembers = 2,
                                    .ra = 500};
    kalvino::SalaryPackage scaled = in;
    if (period == kalvino::PackagePeriod::Annual) {
        scaled.medicalAid *= 12;
        scaled.medicalAidEmployer *= 12;
        scaled.ra *= 12;
    }
    const kalvino::Setup setup = benchSetup();
    kalvino::SearchStats stats;
    double gross = 0;
    for (auto _ : state) {
        const kalvino::PackageOutcome out = Search(scaled, period, setup, &stats);
        gross = out.result.trialGross;
        benchmark::DoNotOptimize(out);
    }
    state.counters["passes"] = static_cast<double>(stats.passes) / static_cast<double>(state.iterations());
    state.counters["trial_gross"] = gross;
}

void FastMonthly(benchmark::State& state) {
    Back<fast>(state, kalvino::PackagePeriod::Monthly);
}
void SteppingMonthly(benchmark::State& state) {
    Back<kalvino::SearchGrossByStepping>(state, kalvino::PackagePeriod::Monthly);
}
void FastAnnual(benchmark::State& state) {
    Back<fast>(state, kalvino::PackagePeriod::Annual);
}
void SteppingAnnual(benchmark::State& state) {
    Back<kalvino::SearchGrossByStepping>(state, kalvino::PackagePeriod::Annual);
}

BENCHMARK(FastMonthly)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteppingMonthly)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastAnnual)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteppingAnnual)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
