/*
 * Walks a journal's bytes chunk by chunk, cuts them into lines and accepts a line only when it
 * continues the chain left by the one before. The file scan and the list overload wrap their
 * source as a chunk function for the core scan, which feeds one ChainScan until the source ends.
 * Whole lines of a chunk may be checked on several threads, while acceptance, the codec and the
 * callbacks run in journal order on the caller's thread. Refusals and throwing callbacks leave by
 * exception, so the byte count is returned only once the source has run out.
 */
#include "app/quant/adapters/quant_journal_scanner.h"

#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/adapters/quant_journal_line_checks.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// What the first line must name as its predecessor's digest, as no line stands before it.
const QString kZeroDigest(64, u'0');

// A missing key and a value that is no integer both give nothing, which compares unequal to every
// number, so the chain checks below refuse them without a test of their own.
std::optional<qint64> integerOf(const JsonObject &payload, QStringView key)
{
    const JsonValue *value = payload.find(key);
    if (!value || !value->isInteger())
        return std::nullopt;
    return value->asNumber().toInt64();
}

// The state of one scan: the chain so far and the unfinished line.
class ChainScan {
public:
    ChainScan(const QuantJournalRecordCallback &onRecord, const QuantJournalScanOptions &options,
              QuantCashStateCodec &codec)
        : onRecord_(onRecord), options_(options), codec_(codec)
    {
    }

    void feed(QByteArrayView chunk)
    {
        const char *begin = chunk.data();
        const char *end = begin + chunk.size();
        // The first line ends a piece kept from the chunks before; the
        // chunk's other whole lines are checked together, on several
        // threads, and then taken one by one in order.
        const char *lineEnd = static_cast<const char *>(std::memchr(begin, '\n', end - begin));
        // With nothing kept, the first line is whole within this chunk and goes through the shared
        // check below instead.
        if (lineEnd && !pending_.isEmpty()) {
            keep(QByteArrayView(begin, lineEnd - begin));
            if (overlong_)
                failCorruptJournal();
            // Takes the bytes over and leaves pending_ empty for this chunk's own tail; the local
            // array keeps them alive while accept views them.
            const QByteArray line = std::exchange(pending_, QByteArray());
            accept(line, [&line] { return QuantJournalLine::read(line); });
            begin = lineEnd + 1;
        }
        // Views into the chunk, not copies, so they hold only while the caller keeps the chunk,
        // that is, during this call.
        std::vector<QByteArrayView> lines;
        for (; begin < end; begin = lineEnd + 1) {
            lineEnd = static_cast<const char *>(std::memchr(begin, '\n', end - begin));
            if (!lineEnd)
                break;
            lines.emplace_back(begin, lineEnd - begin);
        }
        // An overlong line has emptied pending_, so the branch above was passed over and its line
        // feed is first seen here. The test comes before any line is accepted, because the first
        // entry would be only the end of that line.
        if (overlong_ && (!lines.empty() || lineEnd))
            failCorruptJournal();
        std::vector<QuantCheckedJournalLine> checked = quantCheckJournalLines(lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            accept(lines[i], [&] { return std::move(checked[i]).read(lines[i]); });
        if (begin < end)
            keep(QByteArrayView(begin, end - begin));
    }

    qint64 verified() const noexcept { return verified_; }

private:
    void keep(QByteArrayView piece)
    {
        if (overlong_)
            return;
        if (pending_.size() + piece.size() > QuantJournalLine::kMaxBytes) {
            // Longer than any line a writer makes: corrupt if it ever ends,
            // a torn tail otherwise; either way not worth holding.
            overlong_ = true;
            // Assigning a new array lets go of the buffer; overlong_ then makes later pieces cost
            // nothing.
            pending_ = QByteArray();
            return;
        }
        pending_.append(piece);
    }

    // Takes one line: its bytes, read by read() unless too long.
    template <typename Read>
    void accept(QByteArrayView bytes, Read &&read)
    {
        if (bytes.size() > QuantJournalLine::kMaxBytes)
            failCorruptJournal();
        const QuantJournalLine line = read();
        const JsonObject &payload = line.payload;
        const JsonValue *previous = payload.find(u"previous_sha256");
        if (!previous || !previous->isString() || previous->asString() != expectedPrevious_)
            failCorruptJournal();
        // Batches count from 1 without gaps: lastBatchSeq_ starts at 0, so the first line must
        // carry 1.
        if (integerOf(payload, u"batch_seq") != lastBatchSeq_ + 1)
            failCorruptJournal();
        const std::optional<qint64> first = integerOf(payload, u"first_event_seq");
        // Passing this also proves that first holds a value, which the dereference below relies
        // on.
        if (first != nextEventSeq_)
            failCorruptJournal();
        const JsonValue *events = payload.find(u"events");
        if (!events || !events->isArray() || events->asArray().isEmpty())
            failCorruptJournal();
        // Both ends count: a batch starting at 5 with three events must end at 7, and the next
        // must start at 8. The empty array was refused above, so last is never below first.
        const qint64 last = *first + events->asArray().size() - 1;
        if (integerOf(payload, u"last_event_seq") != last)
            failCorruptJournal();
        const JsonValue *batchId = payload.find(u"batch_id");
        if (!batchId || !batchId->isString() || batchId->asString().isEmpty() || batchIds_.contains(batchId->asString()))
            failCorruptJournal();

        if (options_.onPhysicalBatch)
            options_.onPhysicalBatch(payload);
        // Every batch passes the codec, so that each cash state of the chain
        // is decoded and the codec follows the chain; the states' maps are
        // written only for a caller that takes them.
        if (onRecord_ && options_.expandCash) {
            // One of transform and follow runs for a line, never both, so the codec moves on by
            // one batch per line.
            onRecord_(codec_.transform(payload), line.digest);
        } else {
            codec_.follow(payload);
            if (onRecord_)
                onRecord_(payload, line.digest);
        }

        // The chain moves on only after the codec and the record callbacks have returned; if one
        // throws, these fields still describe the line before.
        expectedPrevious_ = line.digest;
        lastBatchSeq_ += 1;
        nextEventSeq_ = last + 1;
        batchIds_.insert(batchId->asString());
        // The view excludes the line feed, so a line of 99 bytes counts 100 and the sum stays a
        // file offset.
        const qsizetype lineBytes = bytes.size() + 1;
        verified_ += lineBytes;
        if (options_.onVerifiedRecord)
            options_.onVerifiedRecord(lineBytes, line.digest);
    }

    // Held by reference: the callback, the options and the codec must outlive the scan, as they do
    // within scanChunks.
    const QuantJournalRecordCallback &onRecord_;
    const QuantJournalScanOptions &options_;
    QuantCashStateCodec &codec_;
    QString expectedPrevious_ = kZeroDigest;
    qint64 nextEventSeq_ = 1;
    qint64 lastBatchSeq_ = 0;
    QSet<QString> batchIds_;
    QByteArray pending_;
    bool overlong_ = false;
    qint64 verified_ = 0;
};

} // namespace

qint64 QuantJournalScanner::scanChunks(const QuantJournalChunks &chunks, const QuantJournalRecordCallback &onRecord,
                                       const QuantJournalScanOptions &options, QuantCashStateCodec *cashCodec)
{
    QuantCashStateCodec ownCodec;
    ChainScan scan(onRecord, options, cashCodec ? *cashCodec : ownCodec);
    // Only nothing ends the loop; an unfinished line still kept then is dropped without an error
    // and is not in the count.
    while (const std::optional<QByteArray> chunk = chunks())
        scan.feed(*chunk);
    return scan.verified();
}

qint64 QuantJournalScanner::scanChunks(const QList<QByteArray> &chunks, const QuantJournalRecordCallback &onRecord,
                                       const QuantJournalScanOptions &options, QuantCashStateCodec *cashCodec)
{
    qsizetype next = 0;
    const QuantJournalChunks source = [&chunks, &next]() -> std::optional<QByteArray> {
        if (next == chunks.size())
            return std::nullopt;
        return chunks.at(next++);
    };
    return scanChunks(source, onRecord, options, cashCodec);
}

qint64 QuantJournalScanner::scanFile(const QString &path, const QuantJournalRecordCallback &onRecord,
                                     const QuantJournalScanOptions &options, QuantCashStateCodec *cashCodec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemException(QStringLiteral("Cannot open journal: ") + file.errorString(), path);
    // Bytes appended after this are not read: a line still being written
    // has no line feed yet anyway.
    const qint64 length = file.size();
    qint64 read = 0;
    const QuantJournalChunks chunks = [&]() -> std::optional<QByteArray> {
        if (read == length)
            return std::nullopt;
        // A file of 70,000 bytes comes as 65,536 and then 4,464.
        QByteArray chunk(std::min(length - read, kChunkBytes), Qt::Uninitialized);
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            throw FileSystemException(QStringLiteral("Cannot read journal: ") + file.errorString(), path);
        // Without this a file that shrank would give empty chunks for ever, as read could never
        // reach length.
        if (got == 0)
            throw FileSystemException(QStringLiteral("Journal truncated during read"), QString());
        // A read may give less than asked; the rest of the buffer is uninitialized and must not
        // reach the scan.
        chunk.truncate(got);
        read += got;
        return chunk;
    };
    return scanChunks(chunks, onRecord, options, cashCodec);
}

} // namespace tavrin
