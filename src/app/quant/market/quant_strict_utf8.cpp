#include "app/quant/market/quant_strict_utf8.h"

#include <QStringDecoder>

namespace tavrin {

std::optional<QString> quantStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace tavrin
