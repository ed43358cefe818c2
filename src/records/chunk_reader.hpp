#pragma once

#include "records/batch_chunk.hpp"
#include "records/record_result.hpp"

#include <array>
#include <memory>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::records::batch {

// Computes chunks: one per thread, holding what it reuses from record to record. A record the
// direct plan can read goes straight from its line into the declared keys' values and its
// figures into the chunk's output (chunk_reader_direct.cpp); any other is read, computed and
// written the general way.
class ChunkReader {
public:
    explicit ChunkReader(const RunContext& context);

    void read(Chunk& chunk);

private:
    void mark(Chunk& chunk, bool ok, int line, const ReturnFigures* figures);
    template <typename Cells> void general(Chunk& chunk, int line, Result r, const Cells* cells);
    void refuseAt(Chunk& chunk, int line, const std::string& why);
    bool refuse(Chunk& chunk);
    void jsonl(Chunk& chunk);
    void csv(Chunk& chunk);

    bool directJsonl(std::string_view line, std::size_t room);
    bool directObject(simdjson::ondemand::object object, DirectValues& values, std::vector<int>& next,
                      std::uint64_t allowed);
    bool directCsv(const std::vector<std::string_view>& cells);
    bool directResult(Chunk& chunk, int line);
    char* writeResults(char* o, std::size_t from, std::size_t to, const double* figures, bool first) const;
    char* writeResult(char* o, std::size_t r, double figure, char* (*number)(char*, double)) const;

    const RunContext& context_;
    simdjson::ondemand::parser parser_;
    std::unique_ptr<DirectRun> run_;
    DirectValues values_;
    std::vector<double> results_;
    std::size_t resultBytes_ = 0;
    struct KeyText {
        std::array<char, 32> bytes;
        std::size_t size;
    };
    std::vector<KeyText> keyTexts_;
    bool long_ = false;              // a key longer than its block: copied the plain way
    std::vector<int> next_;          // the key that followed each key (and the start) in the last record read
    std::vector<int> nextInElement_; // the same in the last element of a list of records
    const char* lineEnd_ = nullptr;  // the end of the line being read
    int listKey_ = -1;               // the plan's list of records, if it has one
    std::string text_;               // a record's output written the general way
    std::vector<std::string> warnings_; // a record's warnings on the direct path
    const std::vector<std::string> noCells_;
    ReturnFigures figures_; // the return's lines of the record the direct run computed last
};

} // namespace kalvino::records::batch
