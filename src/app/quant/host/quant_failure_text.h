#pragma once

#include <QString>

#include <exception>

namespace tavrin {

// The text form of a failure as the quant host records it: the system's
// own failures by their text form, other exceptions by what(), anything
// else as "Unknown error".
QString quantFailureText(const std::exception_ptr &error);

} // namespace tavrin
