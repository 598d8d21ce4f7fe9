#pragma once

#include <limits>

namespace tavrin::test {

// The doubles that have no digits, for the cases that feed them in.
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace tavrin::test
