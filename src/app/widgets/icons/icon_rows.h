#pragma once

#include "theme/icon.h"

#include <cstddef>

namespace tavrin {

// Whether a catalogue's table holds one row for each icon from `first` on,
// in the order of the enum, so that an icon finds its row by its number.
template <typename Rows>
constexpr bool rowsFollowTheEnum(const Rows &rows, Icon first)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<std::size_t>(rows[i].icon) != static_cast<std::size_t>(first) + i)
            return false;
    return true;
}

} // namespace tavrin
