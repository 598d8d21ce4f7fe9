/*
 * Rebuilds an account's index by replaying its journal, then keeps the two in step as records are
 * added. Opening and committing pass a record through the same clone and apply, so a restart folds
 * what a commit accepted.
 */
#include "app/quant/adapters/service/quant_index_store.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// The one index record of a batch.
const JsonObject &recordOf(const JsonObject &payload)
{
    // A batch with no event or with two is refused, since commit writes exactly one per batch.
    const JsonValue *events = payload.find(u"events");
    if (!events || !events->isArray() || events->asArray().size() != 1 || !events->asArray().at(0).isObject())
        throw FormatException(QStringLiteral("Invalid index record"));
    return events->asArray().at(0).asObject();
}

} // namespace

QuantIndexStore::QuantIndexStore(QuantFileJournal journal, QuantApplicationIndex index)
    : journal_(std::move(journal)), index_(std::move(index))
{
}

QuantIndexStore QuantIndexStore::open(const QString &path)
{
    QuantApplicationIndex index;
    QuantFileJournal journal =
        QuantFileJournal::open(path, [&index](const JsonObject &payload, const QString &) {
            index.apply(quantJsonClone(recordOf(payload)).asObject());
        });
    return QuantIndexStore(std::move(journal), std::move(index));
}

void QuantIndexStore::commit(const JsonObject &record)
{
    QuantApplicationIndex trial = index_;
    trial.apply(quantJsonClone(record).asObject());
    // If this throws, index_ is still the old one, as the trial is adopted only afterwards.
    journal_.append({record});
    index_ = std::move(trial);
}

} // namespace tavrin
