#include "app/quant/market/quant_strict_utf8.h"

#include <QStringDecoder>

#include <vector>

namespace tavrin {

std::optional<QString> quantStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool quantIsStrictUtf8(QByteArrayView bytes)
{
    // The same decoder over pieces that each begin where a character does
    // (never on a continuation byte), so every sequence, well formed or
    // not, lies inside one piece and is judged as in the whole; the
    // decoded pieces go to one small buffer and are dropped.
    constexpr qsizetype kPiece = 64 * 1024;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    std::vector<QChar> buffer(size_t(decoder.requiredSpace(kPiece + 4)));
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = std::min(bytes.size(), at + kPiece);
        while (end < bytes.size() && end < at + kPiece + 4 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            ++end;
        decoder.appendToBuffer(buffer.data(), bytes.sliced(at, end - at));
        if (decoder.hasError())
            return false;
        at = end;
    }
    return true;
}

} // namespace tavrin
