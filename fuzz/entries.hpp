#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets run on each input, also run by the regression test on every input kept
// under fuzz/regressions. Each returns the fault it found, empty when the input was handled:
// a crash is a fault too, found by the sanitizers.
namespace kalvino::fuzz {

// JSONL records through the batch calculator: monthly records read straight and read in full
// must give the same bytes; nested company car records exercise the general reader.
std::string jsonlRecords(const std::uint8_t* data, std::size_t size);

// A CSV file through the batch calculator: read straight or in full, in one piece or cut into
// chunks of a few bytes, the output is the same.
std::string csvRows(const std::uint8_t* data, std::size_t size);

// A report template and the parts it includes (the input's pieces between NUL bytes: the
// template, then parts p and q) rendered over a monthly record and over no rows.
std::string templateRendering(const std::uint8_t* data, std::size_t size);

} // namespace kalvino::fuzz
