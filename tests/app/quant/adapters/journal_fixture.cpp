/*
 * Builds journal bytes whose batches are linked by digest, and condenses a scan of such bytes into
 * one comparable text. chainOf makes each batch with payload, encodes it with lineOf, and passes
 * the result of digestOf on to the next batch. The list form of scanOutcome wraps its chunks in a
 * source function and hands over to the other form, which runs the scanner.
 */
#include "journal_fixture.h"

#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"

#include <QStringList>

namespace tavrin::journaltest {

JsonObject object(const QString &json)
{
    return decodeQuantJson(json).asObject();
}

JsonObject payload(const QString &batchId, qint64 batchSeq, qint64 firstEventSeq, const JsonArray &events,
                   const QString &previousSha256)
{
    JsonObject payload;
    payload.append(QStringLiteral("batch_id"), batchId);
    payload.append(QStringLiteral("batch_seq"), batchSeq);
    payload.append(QStringLiteral("events"), events);
    payload.append(QStringLiteral("first_event_seq"), firstEventSeq);
    // The last number is inclusive: three events starting at 4 end at 6. An empty list gives a
    // last number one below the first.
    payload.append(QStringLiteral("last_event_seq"), firstEventSeq + events.size() - 1);
    payload.append(QStringLiteral("previous_sha256"), previousSha256);
    return payload;
}

QByteArray lineOf(const JsonObject &payload)
{
    return QuantJournalLine::encode(payload).bytes;
}

QString digestOf(const JsonObject &payload)
{
    return QuantJournalLine::encode(payload).digest;
}

// Batch and event numbers both start at 1, and event numbers run on across batches. Counts {2, 1}
// give batch:1 with events 1 and 2, then batch:2 with event 3.
QByteArray chainOf(const QList<int> &eventCounts)
{
    QByteArray bytes;
    // The first batch has no predecessor, so its previous digest is 64 '0' characters.
    QString previous(64, u'0');
    qint64 event = 1;
    for (qsizetype batch = 0; batch < eventCounts.size(); ++batch) {
        JsonArray events;
        for (int i = 0; i < eventCounts.at(batch); ++i)
            events.append(JsonObject{{QStringLiteral("kind"), "note"}, {QStringLiteral("n"), event + i}});
        const JsonObject next =
            payload(QStringLiteral("batch:%1").arg(batch + 1), batch + 1, event, events, previous);
        bytes += lineOf(next);
        // The next batch must carry the digest of this one, so this has to follow the encoding of
        // the finished payload.
        previous = digestOf(next);
        event += eventCounts.at(batch);
    }
    return bytes;
}

QString scanOutcome(const QuantJournalChunks &chunks, const QuantJournalScanOptions &options)
{
    QStringList seen;
    try {
        // Records delivered before a failure stay in the list, so the text shows how far the scan
        // came as well as how it ended.
        const qint64 verified = QuantJournalScanner::scanChunks(
            chunks,
            [&seen](const JsonObject &payload, const QString &digest) {
                seen.append(payload.value(u"batch_id").toString() + u' ' + digest.left(8));
            },
            options);
        seen.append(QStringLiteral("verified=%1").arg(verified));
    } catch (const TavrinException &error) {
        seen.append(error.toString());
    }
    return seen.join(u'\n');
}

QString scanOutcome(const QList<QByteArray> &chunks, const QuantJournalScanOptions &options)
{
    qsizetype next = 0;
    return scanOutcome(
        [&]() -> std::optional<QByteArray> {
            // The end is signalled by nullopt, not by an empty array, so an empty chunk in the
            // list still reaches the scanner as a chunk.
            if (next == chunks.size())
                return std::nullopt;
            return chunks.at(next++);
        },
        options);
}

} // namespace tavrin::journaltest
