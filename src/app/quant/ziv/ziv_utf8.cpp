/*
 * Decodes in one stateless call, so a sequence cut off at the end of the bytes is an error too.
 */
#include "app/quant/ziv/ziv_utf8.h"

#include "app/utils/errors/exceptions.h"

#include <QStringDecoder>

namespace tavrin {

QString zivUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The conversion to QString runs the decoder, so it must come before the error check.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FormatException(QStringLiteral("Invalid UTF-8"));
    return text;
}

} // namespace tavrin
