/*
 * Encodes bytes as base64 into memory the caller has sized with encodedSize, taking three bytes to
 * four characters and padding the one or two bytes left over.
 */
#include "app/quant/market/quant_base64.h"

namespace tavrin {

char *QuantBase64::write(QByteArrayView bytes, char *out) noexcept
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype whole = bytes.size() / 3 * 3;
    for (qsizetype i = 0; i < whole; i += 3) {
        // The bytes of "Man" form 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 give "TWFu".
        const unsigned group = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | unsigned(in[i + 2]);
        out[0] = alphabet[group >> 18];
        out[1] = alphabet[group >> 12 & 63];
        out[2] = alphabet[group >> 6 & 63];
        out[3] = alphabet[group & 63];
        out += 4;
    }
    const qsizetype rest = bytes.size() - whole;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone gives "TQ==".
        const unsigned group = unsigned(in[whole]) << 16 | (rest == 2 ? unsigned(in[whole + 1]) << 8 : 0u);
        out[0] = alphabet[group >> 18];
        out[1] = alphabet[group >> 12 & 63];
        out[2] = rest == 2 ? alphabet[group >> 6 & 63] : '=';
        out[3] = '=';
        out += 4;
    }
    return out;
}

} // namespace tavrin
