#pragma once

#include <QString>

#include <exception>

namespace tavrin {

// The user text of a failed trade request: the server's message when the
// failure carries one, else a text for the kind of failure.
QString tradeErrorMessage(const std::exception_ptr &error);

} // namespace tavrin
