// How fast a payroll goes through: one annual calculation, and a batch of records end to end.
#include "engine/period/annual.hpp"
#include "records/batch.hpp"

#include <benchmark/benchmark.h>
#include <sstream>

namespace {

// Times computeAnnual alone on one fixed set of amounts, so no record parsing or output writing
// enters the measurement.
void AnnualCalculation(benchmark::State& state) {
    kalvino::AnnualInputs in;
    in.amounts.age = 40;
    in.amounts.salary = 350000;
    in.amounts.commission = 12000;
    in.amounts.bonus = 25000;
    in.start = 40787;
    for (auto _ : state)
        benchmark::DoNotOptimize(kalvino::computeAnnual(in, 0.8));
}
BENCHMARK(AnnualCalculation);

// Builds the state.range(0) records once, outside the timed loop: with Arg(10000) that is 10 000
// lines whose ages cycle from 20 to 79 and whose salaries rise by 37 from 50 000 to 419 963.
void AnnualBatch(benchmark::State& state) {
    std::string input;
    for (int i = 0; i < state.range(0); ++i)
        input += "{\"age\":" + std::to_string(20 + i % 60) + ",\"salary\":" + std::to_string(50000 + i * 37) +
                 ",\"bonus\":1000}\n";
    for (auto _ : state) {
        // Fresh streams on every pass, so each pass reads the input from its start and no output
        // carries over.
        std::istringstream in(input);
        std::ostringstream out;
        kalvino::records::runBatch(*kalvino::records::findCalculator("annual"), in, out,
                                   kalvino::records::Format::Jsonl, {});
        benchmark::DoNotOptimize(out.str());
    }
    // Items a second come out as iterations times records.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnnualBatch)->Arg(10000);

} // namespace
