#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

class QuantCashStateCodec;

// Called for every accepted batch, in journal order, with the payload and
// its digest.
using QuantJournalRecordCallback = std::function<void(const JsonObject &payload, const QString &digest)>;

// The named arguments of a journal scan.
struct QuantJournalScanOptions {
    // Whether onRecord gets the payload with its cash states decoded
    // whole (true) or the payload as read.
    bool expandCash = true;
    // For every accepted batch, before onRecord, with the payload as read.
    std::function<void(const JsonObject &payload)> onPhysicalBatch;
    // After onRecord, with the line's length including its line feed and
    // its digest.
    std::function<void(qsizetype lineBytes, const QString &digest)> onVerifiedRecord;
};

// The next chunk of a journal's bytes, or nothing at its end.
using QuantJournalChunks = std::function<std::optional<QByteArray>()>;

// The reader of the hash-chained journal: verifies the lines as an
// unbroken chain from the first, passes every accepted batch through the
// cash state codec (also without expandCash, so that every cash state of
// the chain is decoded and checked) and returns the verified byte count,
// the offset just past the last accepted line feed. Bytes after the last
// line feed (a torn tail) are not part of the journal. A corrupt line
// stops the scan with its error after the earlier lines were delivered.
//
// Memory stays bounded by one line: only the unfinished line is kept
// between chunks, and at most QuantJournalLine::kMaxBytes of it; a longer
// complete line is corrupt, a longer torn tail is skipped unread.
class QuantJournalScanner {
public:
    // The core of every scan. cashCodec, when given, is continued (the
    // writer's own codec); else a new codec follows the chain.
    static qint64 scanChunks(const QuantJournalChunks &chunks, const QuantJournalRecordCallback &onRecord,
                             const QuantJournalScanOptions &options = {}, QuantCashStateCodec *cashCodec = nullptr);
    static qint64 scanChunks(const QList<QByteArray> &chunks, const QuantJournalRecordCallback &onRecord,
                             const QuantJournalScanOptions &options = {}, QuantCashStateCodec *cashCodec = nullptr);

    // Reads the file in chunks of at most 65,536 bytes up to the length it
    // had when opened. Throws FileSystemException "Journal truncated during
    // read" (empty path) when the file ends before that length, and
    // FileSystemException with the path when it cannot be opened or read.
    static qint64 scanFile(const QString &path, const QuantJournalRecordCallback &onRecord,
                           const QuantJournalScanOptions &options = {}, QuantCashStateCodec *cashCodec = nullptr);

    // The chunk size of file scans.
    static constexpr qint64 kChunkBytes = 65536;
};

} // namespace tavrin
