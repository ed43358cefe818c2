#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace kalvino {

enum class FieldKind;

// One field of each row of a declared list: the same key, control and kind in every row; its
// get and set name the row.
template <typename Inputs> struct ListItemField {
    // kalvino-calc's key: a record gives this field of every row as one array under it (the
    // package's other-expense amounts); null for a field only the window and the report hold.
    const char* key;
    const char* objectName; // each row's control, numbered by the row: "numOtherDet(0)"
    const char* label;
    FieldKind kind;
    double minimum = 0;
    double maximum = 0;
    double (*get)(const Inputs&, std::size_t row) = nullptr;
    void (*set)(Inputs&, std::size_t row, double) = nullptr;
    // A text field (a description) is read and written as text, at most maxLength characters.
    std::string (*getText)(const Inputs&, std::size_t row) = nullptr;
    void (*setText)(Inputs&, std::size_t row, const std::string&) = nullptr;
    std::size_t maxLength = 0;
    // The key of the field of the same row whose value this one takes while that one is typed,
    // and takes when a record leaves it out: the cost-to-company copy of an amount.
    const char* follows = nullptr;
};

// A repeated group of fields under its own key, declared once: the window's rows, the batch
// reader and writer and the saved inputs come from it.
template <typename Inputs> struct ListField {
    const char* key;
    std::size_t rows; // how many rows every record holds
    std::vector<ListItemField<Inputs>> fields;

    const ListItemField<Inputs>* field(const char* wanted) const {
        for (const ListItemField<Inputs>& f : fields)
            if (f.key && wanted && std::string(f.key) == wanted)
                return &f;
        return nullptr;
    }
};

// The get and set of a member of the rows held in an array or vector member of the inputs.
template <auto Rows, auto Member, typename Inputs> double listValue(const Inputs& in, std::size_t row) {
    return static_cast<double>((in.*Rows)[row].*Member);
}
template <auto Rows, auto Member, typename Inputs> void setListValue(Inputs& in, std::size_t row, double v) {
    using Value = std::remove_reference_t<decltype((in.*Rows)[row].*Member)>;
    (in.*Rows)[row].*Member = static_cast<Value>(v);
}
template <auto Rows, auto Member, typename Inputs> std::string listText(const Inputs& in, std::size_t row) {
    return (in.*Rows)[row].*Member;
}
template <auto Rows, auto Member, typename Inputs>
void setListText(Inputs& in, std::size_t row, const std::string& text) {
    (in.*Rows)[row].*Member = text;
}

} // namespace kalvino
