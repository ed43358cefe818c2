/*
 * Keeps each numbered field name once, under a lock, so returned pointers stay valid program-long.
 */
#include "engine/model/report_columns.hpp"

#include <mutex>
#include <set>

namespace kalvino {

const char* keptFieldName(const std::string& name) {
    static std::mutex guard;
    static std::set<std::string> kept;
    const std::lock_guard lock(guard);
    return kept.insert(name).first->c_str();
}

} // namespace kalvino
