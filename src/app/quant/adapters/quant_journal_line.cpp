#include "app/quant/adapters/quant_journal_line.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <cstring>
#include <optional>

namespace tavrin {

namespace {

constexpr char kHead[] = "{\"payload\":";
constexpr char kMiddle[] = ",\"sha256\":\"";
constexpr char kTail[] = "\"}";
constexpr qsizetype kHeadSize = sizeof(kHead) - 1;
constexpr qsizetype kMiddleSize = sizeof(kMiddle) - 1;
constexpr qsizetype kTailSize = sizeof(kTail) - 1;
constexpr qsizetype kDigestSize = 64;

bool isAscii(QByteArrayView bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

QString decodedText(QByteArrayView line)
{
    if (isAscii(line))
        return QString::fromLatin1(line);
    std::optional<QString> text = quantStrictUtf8(line);
    if (!text)
        throw FormatException(QStringLiteral("Invalid UTF-8"));
    return std::move(*text);
}

} // namespace

void failCorruptJournal()
{
    throw FormatException(QStringLiteral("Corrupt committed transaction"));
}

QuantJournalLine QuantJournalLine::encode(const JsonObject &payload)
{
    const QByteArray canonical = quantCanonicalUtf8(payload);
    QuantJournalLine line;
    line.payload = payload;
    line.digest = quantSha256(canonical);
    line.bytes.reserve(kHeadSize + canonical.size() + kMiddleSize + kDigestSize + kTailSize + 1);
    line.bytes.append(kHead, kHeadSize);
    line.bytes.append(canonical);
    line.bytes.append(kMiddle, kMiddleSize);
    line.bytes.append(line.digest.toLatin1());
    line.bytes.append(kTail, kTailSize);
    line.bytes.append('\n');
    return line;
}

QuantJournalLine QuantJournalLine::read(QByteArrayView line)
{
    const JsonValue value = decodeQuantJson(decodedText(line));
    if (!value.isObject())
        failCorruptJournal();
    const JsonObject &object = value.asObject();
    const JsonValue *payload = object.find(u"payload");
    if (!payload || !payload->isObject())
        failCorruptJournal();
    const QByteArray canonical = quantCanonicalUtf8(*payload);
    QuantJournalLine read;
    read.digest = quantSha256(canonical);
    if (object.size() != 2)
        failCorruptJournal();
    const JsonValue *sha256 = object.find(u"sha256");
    if (!sha256 || !sha256->isString() || sha256->asString() != read.digest)
        failCorruptJournal();
    // The exact bytes: key order, spacing, escapes and number forms must be
    // the canonical ones.
    const char *bytes = line.data();
    const QByteArray digest = read.digest.toLatin1();
    if (line.size() != kHeadSize + canonical.size() + kMiddleSize + kDigestSize + kTailSize
        || std::memcmp(bytes, kHead, kHeadSize) != 0
        || std::memcmp(bytes + kHeadSize, canonical.constData(), canonical.size()) != 0
        || std::memcmp(bytes + kHeadSize + canonical.size(), kMiddle, kMiddleSize) != 0
        || std::memcmp(bytes + kHeadSize + canonical.size() + kMiddleSize, digest.constData(), kDigestSize) != 0
        || std::memcmp(bytes + line.size() - kTailSize, kTail, kTailSize) != 0)
        failCorruptJournal();
    read.payload = payload->asObject();
    return read;
}

} // namespace tavrin
