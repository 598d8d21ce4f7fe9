#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"

namespace tavrin {

namespace {

const QString kFormat = QStringLiteral("tavrin.quant.cash-state-delta/1");

bool isHistory(const QString &key)
{
    return key == QStringLiteral("orders") || key == QStringLiteral("fills");
}

JsonObject patch(const JsonArray &previous, const JsonArray &next)
{
    JsonArray changes;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (i >= previous.size() || !(previous.at(i) == next.at(i)))
            changes.append(JsonArray{qint64(i), next.at(i)});
    }
    return {{QStringLiteral("length"), qint64(next.size())}, {QStringLiteral("changes"), changes}};
}

} // namespace

JsonObject quantCashCheckpoint(const JsonObject &state)
{
    return {{QStringLiteral("format"), kFormat},
            {QStringLiteral("revision"), state.value(QStringLiteral("revision"))},
            {QStringLiteral("checkpoint"), state}};
}

JsonObject quantCashDelta(const JsonObject &previous, const JsonObject &next)
{
    JsonObject set;
    JsonArray remove;
    JsonObject histories;
    for (const JsonMember &member : next) {
        const JsonValue *before = previous.find(member.key);
        if (before && *before == member.value)
            continue;
        if (isHistory(member.key))
            histories.insert(member.key, patch(before ? before->toArray() : JsonArray(), member.value.toArray()));
        else
            set.insert(member.key, member.value);
    }
    for (const JsonMember &member : previous) {
        if (!next.contains(member.key))
            remove.append(member.key);
    }
    return {{QStringLiteral("format"), kFormat},
            {QStringLiteral("revision"), next.value(QStringLiteral("revision"))},
            {QStringLiteral("delta"),
             JsonObject{{QStringLiteral("base_revision"), previous.value(QStringLiteral("revision"))},
                        {QStringLiteral("set"), set},
                        {QStringLiteral("remove"), remove},
                        {QStringLiteral("histories"), histories}}}};
}

} // namespace tavrin
