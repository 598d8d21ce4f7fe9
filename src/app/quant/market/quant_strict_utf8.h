#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavrin {

// The text of bytes that must be UTF-8, or nothing when they are not: an
// invalid sequence never becomes a replacement character, so bytes read
// from disk either decode exactly or are refused.
std::optional<QString> quantStrictUtf8(QByteArrayView bytes);

// Whether quantStrictUtf8 would decode the bytes, found without a text of
// their size: large files are checked where they lie.
bool quantIsStrictUtf8(QByteArrayView bytes);

} // namespace tavrin
