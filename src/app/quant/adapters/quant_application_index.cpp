/*
 * Folds journal records into the in-memory collections of strategies, accounts and runs and the
 * selected environment. apply picks the target by the record's kind, while previewDelta goes the
 * other way and derives a delta from the stored run and a new preview. Records that build on a run
 * need that run to have been applied before them.
 */
#include "app/quant/adapters/quant_application_index.h"

#include "app/quant/adapters/quant_preview_delta.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

[[noreturn]] void invalidRecord()
{
    throw FormatException(QStringLiteral("Invalid index record"));
}

// The returned reference points into value and lives no longer than it does.
const QString &textKey(const JsonObject &value, QStringView name)
{
    const JsonValue *key = value.find(name);
    if (!key || !key->isString())
        invalidRecord();
    return key->asString();
}

} // namespace

const JsonObject &QuantApplicationIndex::storedRun(const JsonObject &value) const
{
    const JsonObject *run = runs_.find(textKey(value, u"run_id"));
    if (!run)
        invalidRecord();
    return *run;
}

void QuantApplicationIndex::apply(const JsonObject &record)
{
    const QString kind = record.value(u"kind").toString();
    const JsonValue *found = record.find(u"value");
    const bool known = kind == u"backtest.account" || kind == u"strategy" || kind == u"environment" || kind == u"run"
                       || kind == u"run.preview" || kind == u"run.resource" || kind == u"run.preview.delta";
    // Unknown kinds are passed over before their value is looked at, so even a malformed value
    // does no harm there.
    if (!known)
        return;
    if (!found || !found->isObject())
        invalidRecord();
    const JsonObject &value = found->asObject();
    // Every check and every new value comes before the one store, so a
    // failure leaves the index unchanged.
    if (kind == u"backtest.account") {
        accounts_.store(textKey(value, u"id"), value);
    } else if (kind == u"strategy") {
        strategies_.store(textKey(value, u"id"), value);
    } else if (kind == u"environment") {
        environment_ = value;
    } else if (kind == u"run") {
        // A "run" record replaces the stored run as a whole; fields missing from the new value are
        // gone.
        runs_.store(textKey(value, u"run_id"), value);
    } else if (kind == u"run.preview.delta") {
        JsonObject *run = runs_.findMutable(textKey(value, u"run_id"));
        if (!run)
            invalidRecord();
        QuantPreviewDelta::apply(*run, value);
    } else {
        // Works on a copy of the stored run: fields in the record replace or extend it, the others
        // stay. A run with a=1 and b=2 given b=3 ends as a=1 and b=3.
        JsonObject run = storedRun(value);
        for (const JsonMember &member : value)
            run.insert(member.key, member.value);
        // storedRun has already checked that run_id is a text, so it can be read here without
        // another check.
        runs_.store(value.value(u"run_id").asString(), std::move(run));
    }
}

std::optional<JsonObject> QuantApplicationIndex::previewDelta(const JsonObject &preview) const
{
    return QuantPreviewDelta::between(storedRun(preview), preview);
}

} // namespace tavrin
