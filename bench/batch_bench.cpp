// A payroll of 100 000 records through the whole batch path (read, compute, write), from memory
// to memory: monthly and annual, JSONL and CSV, on one core and on all, with the records read
// straight into the declared inputs beside the same run reading every record in full.
#include "records/batch.hpp"

#include <benchmark/benchmark.h>
#include <ctime>
#include <streambuf>
#include <thread>

namespace {

using kalvino::records::Format;

constexpr int kRecords = 100000;

// The employee's age, salary and the like, varied from record to record as a payroll varies.
struct Employee {
    int age;
    int salary;
    int bonus;
    int travel;
    int medical;
    int pension;
};

Employee employee(int i) {
    return {20 + i % 50,  3000 + (i * 7919) % 60000, (i % 4) * 500, (i % 3) * 1500, (i % 5) * 400,
            (i % 7) * 300};
}

std::string payroll(bool annual, Format format) {
    std::string text;
    const int scale = annual ? 12 : 1;
    if (format == Format::Csv)
        text = "age,salary,bonus,travel_allowance,medical,pension_contributions,employee\n";
    for (int i = 0; i < kRecords; ++i) {
        const Employee e = employee(i);
        const std::string name = "Employee " + std::to_string(i);
        if (format == Format::Csv) {
            text += std::to_string(e.age) + ',' + std::to_string(e.salary * scale) + ',' +
                    std::to_string(e.bonus) + ',' + std::to_string(e.travel * scale) + ',' +
                    std::to_string(e.medical * scale) + ',' + std::to_string(e.pension * scale) + ',' + name +
                    '\n';
        } else {
            text += "{\"age\":" + std::to_string(e.age) + ",\"salary\":" + std::to_string(e.salary * scale) +
                    ".5,\"bonus\":" + std::to_string(e.bonus) +
                    ",\"travel_allowance\":" + std::to_string(e.travel * scale) +
                    ",\"medical\":" + std::to_string(e.medical * scale) +
                    ",\"pension_contributions\":" + std::to_string(e.pension * scale) + ",\"employee\":\"" +
                    name + "\"}\n";
        }
    }
    return text;
}

// Reads from a text in memory without copying it.
class MemoryInput : public std::streambuf {
public:
    explicit MemoryInput(const std::string& text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Writes into a buffer that keeps its room from one run to the next.
class MemoryOutput : public std::streambuf {
public:
    std::string text;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof())
            text += static_cast<char>(c);
        return c;
    }
};

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Batch(benchmark::State& state, bool annual, Format format, bool direct) {
    const std::string input = payroll(annual, format);
    const auto& calculator = *kalvino::records::findCalculator(annual ? "annual" : "monthly");
    kalvino::records::BatchControl control;
    control.jobs = static_cast<unsigned>(state.range(0));
    control.directReading = direct;
    MemoryOutput output;
    output.text.reserve(3 * input.size());
    const auto run = [&] {
        MemoryInput buffer(input);
        std::istream in(&buffer);
        output.text.clear();
        std::ostream out(&output);
        return kalvino::records::runBatch(calculator, in, out, format, kalvino::Setup{}, nullptr, control);
    };
    run(); // the output buffer's pages in place before the clock starts
    const double cpuBefore = processSeconds();
    for (auto _ : state) {
        if (run() != 0)
            state.SkipWithError("a generated record was rejected");
        benchmark::DoNotOptimize(output.text.data());
    }
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    // The machine is shared: the records a second of processor time (all threads) tell the cost
    // of a record whatever else runs beside the benchmark.
    state.counters["records_per_cpu_second"] =
        static_cast<double>(state.iterations()) * kRecords / (processSeconds() - cpuBefore);
    state.counters["input_MB"] = static_cast<double>(input.size()) / 1e6;
}

void Threads(benchmark::internal::Benchmark* b) {
    b->Arg(1);
    if (const unsigned all = std::thread::hardware_concurrency(); all > 1)
        b->Arg(all);
    b->ArgName("jobs")->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Batch, MonthlyJsonl, false, Format::Jsonl, true)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, MonthlyJsonlFullReading, false, Format::Jsonl, false)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, MonthlyCsv, false, Format::Csv, true)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, MonthlyCsvFullReading, false, Format::Csv, false)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, AnnualJsonl, true, Format::Jsonl, true)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, AnnualJsonlFullReading, true, Format::Jsonl, false)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, AnnualCsv, true, Format::Csv, true)->Apply(Threads);
BENCHMARK_CAPTURE(Batch, AnnualCsvFullReading, true, Format::Csv, false)->Apply(Threads);

} // namespace
