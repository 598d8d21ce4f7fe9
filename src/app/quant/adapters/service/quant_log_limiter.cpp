/*
 * Cuts text to a UTF-8 byte budget by counting what each code point would take, without encoding
 * it.
 */
#include "app/quant/adapters/service/quant_log_limiter.h"

namespace tavrin {

QString QuantLogLimiter::prefix(const QString &text)
{
    qsizetype bytes = 0;
    qsizetype index = 0;
    while (index < text.size()) {
        const char16_t unit = text.at(index).unicode();
        const bool pair = QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
                          QChar::isLowSurrogate(text.at(index + 1).unicode());
        const qsizetype length = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        // Stops before a character that would not fit whole: after 65535 ASCII characters, "é" (2
        // bytes) is left out.
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        index += pair ? 2 : 1;
    }
    return index == text.size() ? text : text.left(index);
}

} // namespace tavrin
