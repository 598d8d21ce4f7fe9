#include "cash_state_delta_writer.h"

namespace tavrin::cashtest {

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

JsonObject checkpoint(const JsonObject &state)
{
    return {{QStringLiteral("format"), kFormat},
            {QStringLiteral("revision"), state.value(QStringLiteral("revision"))},
            {QStringLiteral("checkpoint"), state}};
}

JsonObject delta(const JsonObject &previous, const JsonObject &next)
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

JsonObject batch(int number, const JsonArray &events)
{
    return {{QStringLiteral("batch_id"), QStringLiteral("batch:%1").arg(number)},
            {QStringLiteral("batch_seq"), number},
            {QStringLiteral("first_event_seq"), 1},
            {QStringLiteral("last_event_seq"), qint64(events.size())},
            {QStringLiteral("previous_sha256"), QString(64, u'0')},
            {QStringLiteral("events"), events}};
}

JsonObject initializedEvent(const JsonValue &state)
{
    return {{QStringLiteral("kind"), "cash.initialized"}, {QStringLiteral("state"), state}};
}

JsonObject transactionEvent(const JsonObject &operation, const JsonValue &state)
{
    return {{QStringLiteral("kind"), "cash.transaction"},
            {QStringLiteral("proposal"),
             JsonObject{{QStringLiteral("operation"), operation}, {QStringLiteral("state"), state}}}};
}

} // namespace tavrin::cashtest
