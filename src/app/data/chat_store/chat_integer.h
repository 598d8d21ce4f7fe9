#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// A chat id or code written as a whole number: surrounding white space and
// an optional sign, then decimal digits, or "0x" and hexadecimal digits.
// Anything else, and values beyond 64 bits, give none.
std::optional<qint64> parseChatInteger(QStringView text);

} // namespace tavrin
