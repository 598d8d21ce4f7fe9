/*
 * Appends batches of events to a hash-chained journal file and rebuilds the chain's end when the
 * file is opened. Opening scans the existing lines, takes the last numbers, digest and cash codec
 * from them and cuts off what was not verified. Both append forms go through one write, which
 * works on copies of that state and adopts them only after the storage has closed. A storage
 * failure leaves the state as it was but blocks later writes. The static readers hand over to the
 * scanner and touch no journal object.
 */
#include "app/quant/adapters/quant_file_journal.h"

#include "app/quant/adapters/quant_journal_line.h"
#include "app/utils/errors/exceptions.h"

#include <QFileInfo>

namespace tavrin {

namespace {

[[noreturn]] void refuseAppend()
{
    throw StateError(QStringLiteral("Journal is poisoned or empty"));
}

} // namespace

// The first batch has no predecessor, so its previous_sha256 is these 64 zero digits.
QuantFileJournal::QuantFileJournal(QString path, std::unique_ptr<QuantJournalStorage> storage)
    : path_(std::move(path)), storage_(std::move(storage)), lastSha256_(64, u'0')
{
}

QuantFileJournal QuantFileJournal::open(const QString &path, const QuantJournalRecordCallback &onRecord,
                                        std::unique_ptr<QuantJournalStorage> storage)
{
    QuantFileJournal journal(path, std::move(storage));
    const QFileInfo info(path);
    if (!info.exists())
        return journal;
    QuantJournalScanOptions options;
    options.expandCash = false;
    // The scan works on the journal's own codec, so that the next append continues from the cash
    // states already in the file.
    const qint64 verified = QuantJournalScanner::scanFile(
        path,
        [&journal, &onRecord](const JsonObject &payload, const QString &digest) {
            if (onRecord)
                onRecord(payload, digest);
            journal.lastBatchSeq_ = payload.value(u"batch_seq").asNumber().toInt64().value_or(0);
            journal.lastEventSeq_ = payload.value(u"last_event_seq").asNumber().toInt64().value_or(0);
            journal.lastSha256_ = digest;
        },
        options, &journal.codec_);
    // With 500 bytes verified of 530 on the disk, the last 30 go. Left there, they would run into
    // the next appended line.
    if (QFileInfo(path).size() > verified)
        journal.storage_->truncate(path, verified);
    return journal;
}

JsonObject QuantFileJournal::append(const QList<JsonObject> &events)
{
    return write({events}).constFirst();
}

QList<JsonObject> QuantFileJournal::appendGroup(const QList<QList<JsonObject>> &batches)
{
    return write(batches);
}

QList<JsonObject> QuantFileJournal::write(const QList<QList<JsonObject>> &batches)
{
    if (poisoned_ || batches.isEmpty())
        refuseAppend();
    // An empty batch would get a last_event_seq one below its first_event_seq; a single one
    // refuses the whole group before any line is built.
    for (const QList<JsonObject> &events : batches) {
        if (events.isEmpty())
            refuseAppend();
    }
    // The lines and the state after them, built aside: nothing moves
    // unless the bytes are on the disk.
    QuantCashStateCodec codec = codec_.fork();
    qint64 batchSeq = lastBatchSeq_;
    qint64 eventSeq = lastEventSeq_;
    QString previous = lastSha256_;
    QList<JsonObject> payloads;
    QByteArray bytes;
    for (const QList<JsonObject> &events : batches) {
        JsonArray list;
        list.reserve(events.size());
        for (const JsonObject &event : events)
            list.append(event);
        JsonObject payload;
        payload.reserve(6);
        // With 4 batches and 10 events behind it, a batch of 3 events becomes batch:5 with
        // batch_seq 5 and events 11 to 13; the next batch of the group starts at event 14.
        payload.append(QStringLiteral("batch_id"), QStringLiteral("batch:%1").arg(batchSeq + 1));
        payload.append(QStringLiteral("batch_seq"), batchSeq + 1);
        payload.append(QStringLiteral("events"), list);
        payload.append(QStringLiteral("first_event_seq"), eventSeq + 1);
        payload.append(QStringLiteral("last_event_seq"), eventSeq + events.size());
        payload.append(QStringLiteral("previous_sha256"), previous);
        const QuantJournalLine line = QuantJournalLine::encode(payload);
        // The limit counts the line without its newline.
        if (line.bytes.size() - 1 > QuantJournalLine::kMaxBytes)
            throw ArgumentError(QStringLiteral("Journal batch is longer than the longest journal line"));
        // A reader must accept every cash state written: the codec checks
        // it before the line goes out.
        codec.follow(payload);
        bytes.append(line.bytes);
        payloads.append(payload);
        batchSeq += 1;
        eventSeq += events.size();
        previous = line.digest;
    }

    try {
        storage_->openForAppend(path_);
        storage_->write(bytes);
        storage_->flush();
        storage_->close();
    } catch (...) {
        // Set before the second close, so that it holds however that close ends.
        poisoned_ = true;
        try {
            storage_->close();
        } catch (...) {
            // The first failure is the one reported.
        }
        throw;
    }
    lastBatchSeq_ = batchSeq;
    lastEventSeq_ = eventSeq;
    lastSha256_ = previous;
    codec_ = std::move(codec);
    return payloads;
}

void QuantFileJournal::scan(QByteArrayView bytes, const QuantJournalRecordCallback &onRecord)
{
    // The bytes are read in place, not copied.
    QuantJournalScanner::scanChunks(QList<QByteArray>{QByteArray::fromRawData(bytes.data(), bytes.size())}, onRecord);
}

QList<JsonObject> QuantFileJournal::recover(QByteArrayView bytes)
{
    QList<JsonObject> payloads;
    scan(bytes, [&payloads](const JsonObject &payload, const QString &) { payloads.append(payload); });
    return payloads;
}

qint64 QuantFileJournal::scanFile(const QString &path, const QuantJournalRecordCallback &onRecord,
                                  const QuantJournalScanOptions &options)
{
    return QuantJournalScanner::scanFile(path, onRecord, options);
}

} // namespace tavrin
