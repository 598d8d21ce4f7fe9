#pragma once

#include "app/quant/adapters/quant_journal_scanner.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavrin::journaltest {

// A JSON object from its text (strictly decoded).
JsonObject object(const QString &json);
// A batch payload with the given chain fields, as a writer (or a forger)
// builds it.
JsonObject payload(const QString &batchId, qint64 batchSeq, qint64 firstEventSeq, const JsonArray &events,
                   const QString &previousSha256);
// The line of a payload (with its line feed) and its digest.
QByteArray lineOf(const JsonObject &payload);
QString digestOf(const JsonObject &payload);
// A correctly chained journal of batches of the given event counts (each
// event {"kind": "note", "n": <event number>}).
QByteArray chainOf(const QList<int> &eventCounts);

// What a scan delivered: one "<batch_id> <digest prefix>" per record, then
// "verified=<count>" or the failure's text form.
QString scanOutcome(const QuantJournalChunks &chunks, const QuantJournalScanOptions &options = {});
QString scanOutcome(const QList<QByteArray> &chunks, const QuantJournalScanOptions &options = {});

} // namespace tavrin::journaltest
