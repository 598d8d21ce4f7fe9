#pragma once

#include <QByteArrayView>
#include <QString>

namespace tavrin {

// Decodes bytes that must be UTF-8: an invalid sequence throws
// FormatException "Invalid UTF-8" instead of becoming a replacement
// character, and a leading byte-order mark stays in the text (so that a
// strict JSON reader refuses it).
QString zivUtf8(QByteArrayView bytes);

} // namespace tavrin
