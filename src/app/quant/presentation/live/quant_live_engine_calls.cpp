/*
 * Builds the parameter maps of the engine's signal calls and checks the parts of the answers a run
 * relies on. Account amounts, position quantities and nanosecond times go out as decimal text, not
 * as floating-point numbers. The request clock adds the ordering rule for multi-source calls: it
 * remembers the last time it gave out and moves past it.
 */
#include "app/quant/presentation/live/quant_live_engine_calls.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// Quotients without a finite expansion are cut toward zero at 12 digits.
constexpr int kQuotientDigits = 12;

// Sums the run's own positions of one side into a quantity and a quantity-weighted average price.
// Holding 2 at 10 and 1 at 13 gives quantity 3, weighted sum 33 and average 11.
JsonObject sideEntry(const QuantLiveAccountView &view, qint64 side)
{
    Decimal quantity;
    Decimal weighted;
    QString entryNode;
    bool sawOwned = false;
    for (const OrderItemDTO &position : view.positions) {
        if (!position.orderId || !view.ownedOrders.contains(*position.orderId) || !position.orderSide
            || position.orderSide->wire() != side)
            continue;
        // The entry node looks only at ownership and side.
        if (!sawOwned) {
            sawOwned = true;
            entryNode = view.entryNodes.value(*position.orderId);
        }
        if (position.ticker != view.ticker || !position.marketType || position.marketType->wire() != view.market
            || !position.qty)
            continue;
        quantity = quantity + position.qty->decimal();
        if (position.price)
            weighted = weighted + position.qty->decimal() * position.price->decimal();
    }
    JsonObject values;
    values.append(QStringLiteral("quantity"), quantity.toString());
    // With nothing held there is no average, and null also avoids a division by zero.
    values.append(QStringLiteral("averagePrice"),
                  quantity.sign() == 0 ? JsonValue(nullptr)
                                       : JsonValue(weighted.divide(quantity, kQuotientDigits).toString()));
    values.append(QStringLiteral("highestPrice"), nullptr);
    values.append(QStringLiteral("lowestPrice"), nullptr);
    JsonObject entry;
    entry.append(QStringLiteral("symbol"), view.ticker);
    entry.append(QStringLiteral("side"), side == 1 ? QStringLiteral("long") : QStringLiteral("short"));
    entry.append(QStringLiteral("entry_node"), entryNode);
    entry.append(QStringLiteral("values"), values);
    return entry;
}

// Text that is no whole number, or lies outside 64 bits, gives no value; the request clock then
// counts it as 0.
std::optional<qint64> nanos(const JsonValue &text)
{
    bool ok = false;
    const qint64 value = text.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

namespace QuantLiveEngineCalls {

JsonObject account(const QuantLiveAccountView &view, bool decision)
{
    JsonObject out;
    if (!decision)
        return out;
    out.append(QStringLiteral("equity"), view.equity.value_or(Decimal()).toString());
    out.append(QStringLiteral("cash"), view.cash.value_or(Decimal()).toString());
    return out;
}

JsonArray positions(const QuantLiveAccountView &view, bool decision, bool python)
{
    if (!decision || python)
        return {};
    // The order is fixed: side 1, long, comes before side 0, short. Both entries are sent even
    // when nothing is held, then with quantity 0 and a null average.
    return JsonArray{sideEntry(view, 1), sideEntry(view, 0)};
}

JsonObject bar(qint64 openTimeMs, qint64 durationMs, const JsonObject &values)
{
    JsonObject out;
    // The engine knows a bar by its close. A bar opening at 60000 ms and lasting 60000 ms closes
    // at 120000 ms and is sent as "120000000000".
    out.append(QStringLiteral("time_ns"), QString::number((openTimeMs + durationMs) * 1'000'000));
    for (const QStringView key : {u"open", u"high", u"low", u"close", u"volume"})
        out.append(key.toString(), values.value(key));
    return out;
}

JsonObject open(const JsonObject &liveModel, bool python)
{
    // Works on a copy, so the caller's model keeps its full nodes and wires.
    JsonObject model = liveModel;
    if (python) {
        // A Python run evaluates itself; the engine only keeps its bars.
        JsonArray bars;
        for (const JsonValue &node : liveModel.value(u"nodes").toArray()) {
            if (node.toObject().value(u"kind").toString() == u"bars")
                bars.append(node);
        }
        model.insert(QStringLiteral("nodes"), bars);
        model.insert(QStringLiteral("wires"), JsonArray{});
    }
    return JsonObject{{QStringLiteral("model"), model}};
}

JsonObject advance(const QString &handle, bool decision, const JsonArray &bars, const JsonObject &account,
                   const JsonArray &positions)
{
    JsonObject out;
    out.append(QStringLiteral("handle"), handle);
    out.append(QStringLiteral("decision"), decision);
    out.append(QStringLiteral("bars"), bars);
    out.append(QStringLiteral("account"), account);
    out.append(QStringLiteral("positions"), positions);
    return out;
}

JsonObject advanceMulti(const QString &handle, bool decision, const JsonObject &account, const JsonArray &positions,
                        qint64 timeNs, const JsonArray &events)
{
    JsonObject out;
    out.append(QStringLiteral("handle"), handle);
    out.append(QStringLiteral("decision"), decision);
    out.append(QStringLiteral("account"), account);
    out.append(QStringLiteral("positions"), positions);
    out.append(QStringLiteral("time_ns"), QString::number(timeNs));
    out.append(QStringLiteral("events"), events);
    return out;
}

JsonObject close(const QString &handle)
{
    return JsonObject{{QStringLiteral("handle"), handle}};
}

// A missing, non-text or empty handle fails here, so a run does not go on with a session it cannot
// address.
QString handle(const JsonObject &answer)
{
    const JsonValue *value = answer.find(u"handle");
    if (!value || !value->isString() || value->asString().isEmpty())
        throw FormatException(QStringLiteral("原生引擎未返回规则会话"));
    return value->asString();
}

// Both sides must be text: two missing profiles do not count as a match.
void requireIndicatorProfile(const JsonObject &answer, const JsonObject &liveModel)
{
    const JsonValue expected = liveModel.value(u"context").toObject().value(u"indicatorProfile");
    const JsonValue *given = answer.find(u"indicator_profile");
    if (!given || !given->isString() || !expected.isString() || given->asString() != expected.asString())
        throw StateError(QStringLiteral("原生引擎尚不支持当前图表指标计算版本，请更新客户端"));
}

// A missing or null list means no intents. One entry that is no map fails the whole answer, so a
// partly readable list is not carried out.
QList<QuantLiveIntent> intents(const JsonObject &answer)
{
    QList<QuantLiveIntent> out;
    const JsonValue *list = answer.find(u"intents");
    if (!list || list->isNull())
        return out;
    if (!list->isArray())
        throw FormatException(QStringLiteral("原生引擎返回的交易意图无效"));
    for (const JsonValue &value : list->asArray()) {
        if (!value.isObject())
            throw FormatException(QStringLiteral("原生引擎返回的交易意图无效"));
        const JsonObject &intent = value.asObject();
        const JsonValue node = intent.value(u"node");
        // A node id may come as text or as a number; a number keeps its own text form, and
        // anything else becomes an empty id.
        out.append(QuantLiveIntent{
            intent.value(u"kind").toString(),
            node.isString() ? node.asString() : node.isNumber() ? node.asNumber().text() : QString(),
            intent.value(u"settings").toObject(),
            intent.value(u"inputs").toObject(),
        });
    }
    return out;
}

} // namespace QuantLiveEngineCalls

// Takes the latest sample time, raises it to now for a decision, then moves it past the last time
// given. After 500, samples at 300 and 400 give 501 without a decision; with a decision at 900
// they give 900.
qint64 QuantLiveRequestClock::next(const JsonArray &events, bool decision, qint64 nowNs)
{
    qint64 t = 0;
    for (const JsonValue &event : events)
        t = std::max(t, nanos(event.toObject().value(u"sample_ns")).value_or(0));
    if (decision && t < nowNs)
        t = nowNs;
    if (t <= lastTimeNs_)
        t = lastTimeNs_ + 1;
    lastTimeNs_ = t;
    return t;
}

} // namespace tavrin
