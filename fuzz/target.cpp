// One libFuzzer target: KALVINO_FUZZ_ENTRY names the entry function it runs.
#include "fuzz/entries.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = kalvino::fuzz::KALVINO_FUZZ_ENTRY(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
