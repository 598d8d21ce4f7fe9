#pragma once

#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace tavrin {

// One model order file: an account (wallet, coin) and a strategy project.
struct QuantModelOrderScope {
    QString wallet;
    qint64 coin = 0;
    QString project;

    // The compact JSON of [wallet, coin, project].
    QByteArray key() const;
};

// The local files of the orders live models placed and that were
// confirmed, one per scope. Every store of the process shares one write
// chain per file (not the journal's).
class QuantModelOrderStore {
public:
    explicit QuantModelOrderStore(QString supportDirectory);

    // Done once the file holds the new list; input/output errors reach the
    // caller and later saves go on.
    QCoro::Task<void> save(QuantModelOrderScope scope, QList<JsonObject> records) const;
    // An empty list when the file does not exist; a file of another scope,
    // version or shape fails.
    QCoro::Task<QList<JsonObject>> load(QuantModelOrderScope scope) const;

    // The journal store of the same support directory, made on first use.
    const QuantLiveJournalStore &liveJournal();

    QString file(const QuantModelOrderScope &scope) const;

    // The strict reading of a file's bytes, for the load and its fuzzing.
    static QList<JsonObject> decode(QByteArrayView utf8, const QuantModelOrderScope &scope);

private:
    QString supportDirectory_;
    std::unique_ptr<QuantLiveJournalStore> liveJournal_;
};

} // namespace tavrin
