/*
 * Builds journal batches as JSON from events made by two helpers. An initial event carries its
 * state directly, while a transaction nests the state under a proposal, beside the operation.
 */
#include "cash_state_delta_writer.h"

namespace tavrin::cashtest {

JsonObject batch(int number, const JsonArray &events)
{
    // Event numbers restart at 1 in each batch: three events give 1 to 3, and an empty list gives
    // a last number of 0.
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
