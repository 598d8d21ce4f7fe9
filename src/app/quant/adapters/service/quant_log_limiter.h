#pragma once

#include <QString>

namespace tavrin {

// The bound on a run's kept output.
class QuantLogLimiter {
public:
    static constexpr qsizetype maxBytes = 65536;

    // The longest prefix of whole code points whose UTF-8 form has at most
    // maxBytes bytes (a surrogate pair is one code point, any other
    // surrogate counts alone, as three bytes).
    static QString prefix(const QString &text);
};

} // namespace tavrin
