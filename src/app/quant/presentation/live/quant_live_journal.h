#pragma once

#include "app/quant/presentation/live/quant_live_journal_event.h"
#include "app/quant/presentation/live/quant_live_owned_records.h"
#include "app/quant/presentation/live/quant_live_pending_intent.h"
#include "app/quant/presentation/live/quant_state_file.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tavrin {

// The durable memory of live trading for one account scope (wallet, coin):
// the positions its runs own, confirmed executions still to archive, and
// the one order sent but not yet confirmed. Every record is typed, decoded
// when the journal is read and written back in the bytes it was read from.
class QuantLiveJournal {
public:
    QuantLiveJournal() = default;
    QuantLiveJournal(QString wallet, qint64 coin, QuantLiveOwnedRecords owned = {},
                     QList<QuantLiveJournalEvent> events = {},
                     std::optional<QuantLivePendingIntent> pending = std::nullopt);

    // Strict: the first rule that fails throws a FormatException with its
    // text; nothing is repaired. Records found byte for byte as the last
    // decode of the scope read them are taken from it; the answer is always
    // decodeWhole's.
    static QuantLiveJournal decode(QByteArrayView utf8, const QString &wallet, qint64 coin);
    // The same, reading and checking every record.
    static QuantLiveJournal decodeWhole(QByteArrayView utf8, const QString &wallet, qint64 coin);

    // {"version", "wallet", "coin", "owned", "events", "pending"} in that order.
    JsonObject toJson() const;

    QString wallet;
    qint64 coin = 0;
    QuantLiveOwnedRecords owned;
    QList<QuantLiveJournalEvent> events;
    std::optional<QuantLivePendingIntent> pending;
};

// The journals of one support directory. Every store of the process shares
// one write chain per file, so updates of a scope apply in start order and
// a load sees every update started before it.
class QuantLiveJournalStore {
public:
    using Mutation = std::function<void(QuantLiveJournal &)>;

    explicit QuantLiveJournalStore(QString supportDirectory);

    QCoro::Task<QuantLiveJournal> load(QString wallet, qint64 coin) const;
    // Runs the mutation on the committed state and commits the result; the
    // journal returned is decoded afresh from the bytes written. A throwing
    // mutation or a result that fails decoding writes nothing.
    QCoro::Task<QuantLiveJournal> update(QString wallet, qint64 coin, Mutation mutation) const;

    QString file(const QString &wallet, qint64 coin) const;

private:
    QString supportDirectory_;
};

// 48 lower-case hex digits from the secure random source.
QString quantLiveRequestId();

// SHA-256 (lower-case hex) of the model's compact JSON with every map's
// keys sorted by UTF-16 code units and non-ASCII written raw.
QString quantLiveModelDigest(const JsonObject &model);

} // namespace tavrin
