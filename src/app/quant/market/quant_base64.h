#pragma once

#include <QByteArrayView>

namespace tavrin {

// Standard base64 with padding, written straight into a caller's buffer:
// the stored document carries its source this way, and the source is
// tens of megabytes that should not be encoded into a copy first.
class QuantBase64 {
public:
    static constexpr qsizetype encodedSize(qsizetype bytes) noexcept { return (bytes + 2) / 3 * 4; }
    // Writes encodedSize(bytes.size()) characters at out; returns their end.
    static char *write(QByteArrayView bytes, char *out) noexcept;
};

} // namespace tavrin
