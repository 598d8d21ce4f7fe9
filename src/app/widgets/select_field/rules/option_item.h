#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// One choice of a select field: the value reported to the owner (absent
// for the built-in "all" choice) and the text shown for it.
template <typename T>
struct OptionItem {
    std::optional<T> value;
    QString label;
};

} // namespace tavrin
