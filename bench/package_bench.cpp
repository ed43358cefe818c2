// The back salary package: the gross search beside plain R 1 stepping, for monthly and annual
// nets of R 10 000, R 100 000 and R 1 000 000; and, per record, the search jumping from corner to
// corner beside galloping alone (the search before it) on the back records of bench/batch-cli's
// generated payroll and on the records that once held the search for minutes. "passes" counts the
// passes per search, each one look-up of the income tax table.
#include "engine/package/gross_search.hpp"
#include "engine/package/salary_package.hpp"

#include <benchmark/benchmark.h>
#include <vector>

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

using GrossSearch = std::optional<kalvino::BackPass> (*)(const kalvino::BackSearchInputs&, kalvino::Money,
                                                         long long&, const std::atomic<bool>*, bool*);

struct BackRecord {
    kalvino::SalaryPackage in;
    kalvino::PackagePeriod period;
    kalvino::Setup setup;
};

// The back records of bench/batch-cli's package payroll: monthly and annual, nets of R 5 000 to
// R 55 000 a month, medical aid, one or two members, RA of R 0 to R 500, the default settings.
std::vector<BackRecord> generatedBackRecords() {
    std::vector<BackRecord> records;
    for (int i = 1; i < 2000; i += 2) {
        const bool monthly = i % 4 < 2;
        records.push_back(
            {.in = {.age = static_cast<std::int16_t>(20 + i % 50),
                    .amount = (5000.0 + (i * 7919) % 50000) * (monthly ? 1 : 12),
                    .medicalAid = (i % 5) * 400.0,
                    .principalMembers = 1.0 + i % 2,
                    .ra = (i % 3) * 250.0},
             .period = monthly ? kalvino::PackagePeriod::Monthly : kalvino::PackagePeriod::Annual,
             .setup = benchSetup()});
    }
    return records;
}

// The records that once ran for seconds or without end: every rand to the provident fund with an
// allowance and other expenses, the employer's medical aid and a car beyond any gross, every rand
// to UIF under a ceiling beyond any gross, a net of R 700 million with funds and UIF taking most.
std::vector<BackRecord> extremeBackRecords() {
    kalvino::Setup provident = benchSetup();
    provident.PensionCont = provident.EmployerPenCont = 0;
    provident.ProvCont = 100;
    kalvino::Setup uif = benchSetup();
    uif.EmployeeUIF = 100;
    uif.UIFLimit = 999999999;
    kalvino::Setup funds = benchSetup();
    funds.PensionCont = 27.5;
    funds.ProvCont = 15;
    funds.EmployeeUIF = 50;
    funds.UIFLimit = 1e12;
    kalvino::SalaryPackage withExpenses{.age = 30, .amount = 12478, .travelAllowance = 9406};
    withExpenses.otherExpenses[0].amount = 2821.22;
    using enum kalvino::PackagePeriod;
    return {{withExpenses, Annual, provident},
            {{.age = 30, .amount = 10000, .medicalAidEmployer = 1e13}, Monthly, benchSetup()},
            {{.age = 30, .amount = 10000, .medicalAidEmployer = 1e16}, Monthly, benchSetup()},
            {{.age = 30, .amount = 10000, .carValue = 1e15}, Monthly, benchSetup()},
            {{.age = 30, .amount = 5000}, Annual, uif},
            {{.age = 30, .amount = 700000000}, Annual, funds}};
}

template <GrossSearch Search> void Records(benchmark::State& state, const std::vector<BackRecord>& records) {
    std::vector<kalvino::BackSearchInputs> inputs;
    for (const BackRecord& r : records)
        inputs.push_back(kalvino::backSearchInputs(r.in, r.in.principalMembers, r.period, r.setup));
    long long passes = 0;
    for (auto _ : state)
        for (const kalvino::BackSearchInputs& s : inputs)
            benchmark::DoNotOptimize(Search(s, s.rules->maxTrialGross, passes, nullptr, nullptr));
    const double searches = static_cast<double>(state.iterations() * inputs.size());
    state.counters["passes"] = static_cast<double>(passes) / searches;
    state.counters["per_record"] =
        benchmark::Counter(searches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void JumpingGenerated(benchmark::State& state) {
    static const std::vector<BackRecord> records = generatedBackRecords();
    Records<kalvino::firstGrossAbove>(state, records);
}
void GallopingGenerated(benchmark::State& state) {
    static const std::vector<BackRecord> records = generatedBackRecords();
    Records<kalvino::firstGrossAboveByGalloping>(state, records);
}
void JumpingExtreme(benchmark::State& state) {
    static const std::vector<BackRecord> records = extremeBackRecords();
    Records<kalvino::firstGrossAbove>(state, records);
}
void GallopingExtreme(benchmark::State& state) {
    static const std::vector<BackRecord> records = extremeBackRecords();
    Records<kalvino::firstGrossAboveByGalloping>(state, records);
}

BENCHMARK(JumpingGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(GallopingGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(JumpingExtreme)->Unit(benchmark::kMicrosecond);
BENCHMARK(GallopingExtreme)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastMonthly)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteppingMonthly)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FastAnnual)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteppingAnnual)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
