#pragma once

#include "app/quant/adapters/quant_journal_scanner.h"
#include "app/quant/adapters/quant_journal_storage.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

namespace tavrin {

// The durable record format of the local quant host: a text file of lines,
// each one batch of events with the SHA-256 of its canonical text and the
// digest of the batch before it (QuantJournalLine, QuantJournalScanner).
//
// An open journal is the file's one writer. Each append costs one open,
// one write, one flush to the disk and one close; the writer's state (last
// batch, last event, last digest, cash codec) moves only once the close
// succeeded. Any failure of those steps poisons the journal: a line may or
// may not have reached the disk, so nothing may chain onto it. Only opening
// the file again, which scans it, gives a journal that writes again.
class QuantFileJournal {
public:
    // Opens the journal for writing. The file's verified chain gives the
    // start state (a missing file is an empty journal); a torn tail is cut
    // off and the cut flushed to the disk, so that the next line follows
    // the last verified one. A corrupt line refuses the open with the
    // scan's error. onRecord, when given, sees every verified batch as read
    // (cash states as stored), so that an owner folds its state in the
    // same pass.
    static QuantFileJournal open(const QString &path, const QuantJournalRecordCallback &onRecord = {},
                                 std::unique_ptr<QuantJournalStorage> storage = QuantJournalStorage::disk());

    QuantFileJournal(QuantFileJournal &&) noexcept = default;
    QuantFileJournal &operator=(QuantFileJournal &&) noexcept = default;

    // Writes the events as the next batch and returns the payload written.
    // StateError "Journal is poisoned or empty" on a poisoned journal or
    // with no events; FormatException for an event the canonical writer or
    // the cash codec refuses and ArgumentError for a line longer than
    // QuantJournalLine::kMaxBytes (both before anything is written, the
    // journal stays healthy); the storage's failure as raised, poisoning.
    JsonObject append(const QList<JsonObject> &events);

    // Several batches, each an exact journal line chained onto the one
    // before, in one write and one flush. Refusals and poisoning as for
    // append; an empty list or an empty batch is refused.
    QList<JsonObject> appendGroup(const QList<QList<JsonObject>> &batches);

    bool isPoisoned() const noexcept { return poisoned_; }
    qint64 lastBatchSeq() const noexcept { return lastBatchSeq_; }
    qint64 lastEventSeq() const noexcept { return lastEventSeq_; }
    const QString &lastSha256() const noexcept { return lastSha256_; }
    // The codec that has followed the cash states of the journal.
    const QuantCashStateCodec &cashCodec() const noexcept { return codec_; }
    const QString &path() const noexcept { return path_; }

    // Verifies a journal held in memory, calling onRecord for each
    // accepted batch with its cash states expanded.
    static void scan(QByteArrayView bytes, const QuantJournalRecordCallback &onRecord);
    // The accepted payloads of a journal held in memory, cash states
    // expanded, in journal order.
    static QList<JsonObject> recover(QByteArrayView bytes);
    // Verifies a journal file in chunks; returns the verified byte count.
    static qint64 scanFile(const QString &path, const QuantJournalRecordCallback &onRecord,
                           const QuantJournalScanOptions &options = {});

private:
    QuantFileJournal(QString path, std::unique_ptr<QuantJournalStorage> storage);
    // Builds the lines and writes them in one go; returns their payloads.
    QList<JsonObject> write(const QList<QList<JsonObject>> &batches);

    QString path_;
    std::unique_ptr<QuantJournalStorage> storage_;
    qint64 lastBatchSeq_ = 0;
    qint64 lastEventSeq_ = 0;
    QString lastSha256_;
    bool poisoned_ = false;
    QuantCashStateCodec codec_;
};

} // namespace tavrin
