/*
 * Builds and checks journal lines: a fixed frame around a payload's canonical JSON and the SHA-256
 * of exactly those bytes. Writing goes head, payload, end, digest; the space for the digest is
 * laid out first and filled in once the payload's bytes are final. Reading tries a check on the
 * raw bytes before parsing anything, and falls back to a full parse and re-encoding that settles
 * whether and how the line is refused. Written lines end in a newline while the reading methods
 * expect it already removed, so the two sides count offsets from the end differently.
 */
#include "app/quant/adapters/quant_journal_line.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_canonical_text.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_sha256.h"
#include "app/utils/errors/exceptions.h"

#include <array>
#include <cstring>
#include <optional>

namespace tavrin {

namespace {

constexpr char kHead[] = "{\"payload\":";
constexpr char kMiddle[] = ",\"sha256\":\"";
constexpr char kTail[] = "\"}";
// sizeof counts the terminating zero byte, which is not part of the line. The sizes are 11, 11 and
// 2, so the frame around a payload is 88 bytes.
constexpr qsizetype kHeadSize = sizeof(kHead) - 1;
constexpr qsizetype kMiddleSize = sizeof(kMiddle) - 1;
constexpr qsizetype kTailSize = sizeof(kTail) - 1;
constexpr qsizetype kDigestSize = 64;
constexpr qsizetype kFrameSize = kHeadSize + kMiddleSize + kDigestSize + kTailSize;
// The room a line starts with: most lines (a bar's state delta in its
// batch) fit in it whole.
constexpr qsizetype kEncodeRoom = 2048;

bool isAscii(QByteArrayView bytes)
{
    // One bitwise OR over the bytes: the top bit ends up set when at least one byte is 0x80 or
    // above. An empty view counts as ASCII.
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
    QuantJournalLine line;
    line.bytes = openLine();
    quantAppendCanonicalUtf8(line.bytes, payload);
    line.digest = closeLine(line.bytes);
    line.payload = payload;
    return line;
}

QByteArray QuantJournalLine::openLine()
{
    // One buffer: the payload's text is written in place after the head
    // and hashed where it lies.
    QByteArray bytes;
    bytes.reserve(kEncodeRoom);
    openLineIn(bytes);
    return bytes;
}

QString QuantJournalLine::closeLine(QByteArray &line)
{
    reserveLineEnd(line);
    // The pointer is taken after the resize, which may have moved the buffer.
    return closeLineAt(line.data(), line.size());
}

void QuantJournalLine::openLineIn(QByteArray &bytes)
{
    bytes.append(kHead, kHeadSize);
}

// Appends 78 bytes: the middle, 64 bytes left unset for the digest, the tail and the newline. The
// payload must be complete by then, as the digest's place is counted back from the end.
void QuantJournalLine::reserveLineEnd(QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + kMiddleSize + kDigestSize + kTailSize + 1);
    char *p = bytes.data() + start;
    std::memcpy(p, kMiddle, kMiddleSize);
    std::memcpy(p + kMiddleSize + kDigestSize, kTail, kTailSize);
    p[kMiddleSize + kDigestSize + kTailSize] = '\n';
}

QString QuantJournalLine::closeLineAt(char *line, qsizetype size)
{
    writeDigestAt(line, size);
    return digestOfLine(QByteArrayView(line, size));
}

// The line must start at its head and the size must include the newline. For the payload {} the
// line has 91 bytes: the digest starts at offset 24 and the hashed part is the 2 bytes from offset
// 11.
void QuantJournalLine::writeDigestAt(char *line, qsizetype size)
{
    char *written = line + size - 1 - kTailSize - kDigestSize;
    const qsizetype payloadSize = written - kMiddleSize - line - kHeadSize;
    const std::array<char, kDigestSize> digest = QuantSha256::hexDigest(QByteArrayView(line + kHeadSize, payloadSize));
    std::memcpy(written, digest.data(), kDigestSize);
}

QString QuantJournalLine::digestOfLine(QByteArrayView line)
{
    return QString::fromLatin1(line.sliced(line.size() - 1 - kTailSize - kDigestSize, kDigestSize));
}

QuantJournalLine QuantJournalLine::read(QByteArrayView line)
{
    // Lines a writer made take the fast way; a refused line is read again
    // the strict way, which says why.
    if (std::optional<QuantJournalLine> canonical = readCanonical(line))
        return std::move(*canonical);
    return readParsed(line);
}

std::optional<QuantJournalLine> QuantJournalLine::readCanonical(QByteArrayView line)
{
    if (!isCanonicalLine(line))
        return std::nullopt;
    return readCheckedLine(line);
}

bool QuantJournalLine::isCanonicalLine(QByteArrayView line)
{
    // The shortest payload is {}, hence at least 90 bytes; this also keeps the fixed offsets below
    // inside the line.
    if (line.size() < kFrameSize + 2 || std::memcmp(line.data(), kHead, kHeadSize) != 0)
        return false;
    const qsizetype payloadSize = line.size() - kFrameSize;
    const QByteArrayView payload = line.sliced(kHeadSize, payloadSize);
    const char *middle = payload.data() + payloadSize;
    const char *written = middle + kMiddleSize;
    if (payload.front() != '{' || std::memcmp(middle, kMiddle, kMiddleSize) != 0
        || std::memcmp(written + kDigestSize, kTail, kTailSize) != 0)
        return false;
    // The line's object is one level, so its payload may nest one less.
    if (!isQuantCanonicalText(payload, kQuantJsonMaxDepth - 1))
        return false;
    // The payload's bytes are its canonical text.
    return std::memcmp(QuantSha256::hexDigest(payload).data(), written, kDigestSize) == 0;
}

QByteArrayView QuantJournalLine::payloadText(QByteArrayView line)
{
    return line.sliced(kHeadSize, line.size() - kFrameSize);
}

// Does no checking of its own: the line must have passed isCanonicalLine, or its digest is taken
// unproved.
QuantJournalLine QuantJournalLine::readCheckedLine(QByteArrayView line)
{
    return readCheckedLine(line, Json::parse(payloadText(line)).asObject());
}

QuantJournalLine QuantJournalLine::readCheckedLine(QByteArrayView line, JsonObject payload)
{
    QuantJournalLine read;
    read.payload = std::move(payload);
    // One byte less to skip than in digestOfLine, as this line has no newline.
    read.digest = QString::fromLatin1(line.sliced(line.size() - kTailSize - kDigestSize, kDigestSize));
    return read;
}

QuantJournalLine QuantJournalLine::readParsed(QByteArrayView line)
{
    const JsonValue value = decodeQuantJson(decodedText(line));
    if (!value.isObject())
        failCorruptJournal();
    const JsonObject &object = value.asObject();
    const JsonValue *payload = object.find(u"payload");
    if (!payload || !payload->isObject())
        failCorruptJournal();
    // The digest comes from the re-encoded payload, not from the line's bytes, so a line with
    // extra spaces can still match its digest and is refused only by the byte comparison below.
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
    // The length is compared first, which keeps the comparisons after it within the line.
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
