#include "engine/model/report_columns.hpp"

#include <deque>
#include <mutex>

namespace kalvino {

const char* keptFieldName(const std::string& name) {
    static std::mutex guard;
    static std::deque<std::string> kept;
    const std::lock_guard lock(guard);
    for (const std::string& k : kept)
        if (k == name)
            return k.c_str();
    return kept.emplace_back(name).c_str();
}

} // namespace kalvino
