/*
 * Supplies the cash book tests with a validator, a base configuration, bars, orders and operations
 * as JSON, and with ways to compare results as text. A test usually builds a book from config(),
 * feeds operations such as barOp(bar(...)) or submitOp(market(...)) through apply(), and reads the
 * state back with order(), fill(), group() and text(). Staging leaves the given book as it was, so
 * a test carries on with the returned one. Failures become strings in outcome(), on which
 * stagedText() builds.
 */
#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and would
// otherwise look for it inside tavrin. The call keeps the resources available even when they are
// linked from a static library.
inline void initQuantContractResourcesForCash()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin::cashtest {

const QuantSchemaValidator &validator()
{
    // Loaded once, on first use, and valid until the program ends. If loading throws, the static
    // stays uninitialised and the next call tries again.
    static const QuantSchemaValidator instance = [] {
        initQuantContractResourcesForCash();
        QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("contract schema missing"));
        return QuantSchemaValidator(decodeQuantJson(QString::fromUtf8(file.readAll())).asObject());
    }();
    return instance;
}

JsonObject config(const QString &model)
{
    JsonObject c = json(R"({
        "run_id": "run:1:1",
        "instrument": {"instrument_id": "BTCUSDT", "quote_currency": "USDT", "price_step": "0.01",
                       "quantity_step": "1", "money_step": "0.01", "minimum_quantity": "1",
                       "minimum_notional": "0", "timezone": "UTC", "calendar_id": "crypto-24x7"},
        "timeframe": "1m",
        "initial_cash": "100000",
        "buy_fee_rate": "0.001",
        "sell_fee_rate": "0.001",
        "minimum_fee": "0",
        "slippage_bps": "0"})")
                       .asObject();
    // An empty model leaves the key out altogether instead of storing an empty string.
    if (!model.isEmpty())
        c.insert(QStringLiteral("model_version"), model);
    return c;
}

// The map comes by value, so the caller's object stays unchanged and one base configuration can
// serve many variants. An existing key gets the new value.
JsonObject with(JsonObject map, const QString &key, JsonValue value)
{
    map.insert(key, std::move(value));
    return map;
}

JsonObject without(JsonObject map, const QString &key)
{
    map.remove(key);
    return map;
}

JsonObject withInstrument(JsonObject c, const QString &key, JsonValue value)
{
    // This is a copy of the nested object, so it has to be inserted again below; otherwise the
    // change would be lost.
    JsonObject instrument = c.value(QStringLiteral("instrument")).asObject();
    instrument.insert(key, std::move(value));
    c.insert(QStringLiteral("instrument"), instrument);
    return c;
}

namespace {

// Minutes counted from 2024-01-01T00:00:00Z: minute(0) is that moment and minute(1) is
// 2024-01-01T00:01:00Z. Widening to qint64 before the multiplication keeps a large i from
// overflowing int.
QString minute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1704067200 + qint64(i) * 60, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

} // namespace

// Bar i runs from minute(i) to minute(i + 1), so bars with consecutive numbers join without a gap.
// The keys are appended in the order typedBar() demands; keep the two in step.
JsonObject bar(int i, const char *open, const char *high, const char *low, const char *close, bool warmup)
{
    JsonObject b;
    b.append(QStringLiteral("instrument_id"), "BTCUSDT");
    b.append(QStringLiteral("timeframe"), "1m");
    b.append(QStringLiteral("open_time"), minute(i));
    b.append(QStringLiteral("close_time"), minute(i + 1));
    b.append(QStringLiteral("open"), open);
    b.append(QStringLiteral("high"), high);
    b.append(QStringLiteral("low"), low);
    b.append(QStringLiteral("close"), close);
    b.append(QStringLiteral("is_warmup"), warmup);
    return b;
}

// With all four prices equal, nothing moves within the bar, so the price a test gives is the only
// one the book can see.
JsonObject flatBar(int i, const char *price, bool warmup)
{
    return bar(i, price, price, price, price, warmup);
}

JsonObject barOp(const JsonObject &b)
{
    return {{QStringLiteral("action"), "bar"}, {QStringLiteral("bar"), b}};
}

// Turns a JSON bar into the typed form, or gives nothing if its shape is wrong. It does not judge
// the content: a high below the low, for instance, passes through.
std::optional<QuantCashBar> typedBar(const JsonObject &bar)
{
    static const QStringList keys = QStringLiteral(
                                        "instrument_id,timeframe,open_time,close_time,open,high,low,close,is_warmup")
                                        .split(u',');
    // Compares lists, so a missing, additional or reordered key is rejected alike.
    if (bar.keys() != keys)
        return std::nullopt;
    const auto time = [&bar](const char *key) { return QuantTimestamp::instant(bar.value(QString::fromLatin1(key)).toString()); };
    const std::optional<qint64> open = time("open_time");
    const std::optional<qint64> close = time("close_time");
    if (!open || !close || !bar.value(u"is_warmup").isBool())
        return std::nullopt;
    // Only a price that fails with a FormatException counts as a malformed bar; other exceptions
    // go on to the caller.
    try {
        const auto price = [&bar](const char *key) { return QuantCashBook::d(bar.value(QString::fromLatin1(key))); };
        return QuantCashBar{.instrumentId = bar.value(u"instrument_id").toString(),
                            .timeframe = bar.value(u"timeframe").toString(),
                            .openTime = *open,
                            .closeTime = *close,
                            .open = price("open"),
                            .high = price("high"),
                            .low = price("low"),
                            .close = price("close"),
                            .warmup = bar.value(u"is_warmup").asBool()};
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

// Gives one text for everything a stage yields, so that two ways of staging can be compared by a
// single string comparison. A failure gives just its outcome() text. The book must be the one the
// stage started from, as the delta is taken against its state.
std::string stagedText(const QuantCashBook &book, const std::function<QuantCashStage()> &stage)
{
    // The action passed to outcome() returns nothing, so the stage is handed out through this
    // variable; it stays empty if staging throws.
    std::optional<QuantCashStage> staged;
    std::string text = outcome([&] { staged = stage(); });
    if (!staged)
        return text;
    // In order: the record, the state digest, the delta, the account, the position and the
    // valuation. The canonical form keeps equal values equal in bytes.
    for (const QByteArray &part :
         {quantCanonicalUtf8(staged->record), staged->book.stateDigest().toLatin1(),
          quantCanonicalUtf8(quantCashDelta(book.state(), staged->book.state())),
          quantCanonicalUtf8(staged->book.account()), quantCanonicalUtf8(staged->book.position()),
          quantCanonicalUtf8(staged->book.valuation())})
        text += "\n" + part.toStdString();
    return text;
}

JsonObject submitOp(const JsonObject &o)
{
    return {{QStringLiteral("action"), "submit"}, {QStringLiteral("order"), o}};
}

JsonObject cancelOp(const QString &orderId)
{
    return {{QStringLiteral("action"), "cancel"}, {QStringLiteral("order_id"), orderId}};
}

JsonObject finishOp(const QString &reason)
{
    return {{QStringLiteral("action"), "finish"}, {QStringLiteral("reason"), reason}};
}

JsonObject exitOp(const QString &groupId, const QString &quantity)
{
    return {{QStringLiteral("action"), "exit_protected"},
            {QStringLiteral("group_id"), groupId},
            {QStringLiteral("quantity"), quantity}};
}

JsonObject market(const QString &clientId, const QString &side, const QString &quantity)
{
    return {{QStringLiteral("client_order_id"), clientId},
            {QStringLiteral("side"), side},
            {QStringLiteral("kind"), "market"},
            {QStringLiteral("quantity"), quantity}};
}

JsonObject limit(const QString &clientId, const QString &side, const QString &quantity, const QString &price)
{
    return {{QStringLiteral("client_order_id"), clientId},
            {QStringLiteral("side"), side},
            {QStringLiteral("kind"), "limit"},
            {QStringLiteral("quantity"), quantity},
            {QStringLiteral("limit_price"), price}};
}

// Any kind other than "limit" gives a market order, and price is then ignored. Both percentages
// are written even if empty.
JsonObject protectedBuy(const QString &clientId, const QString &quantity, const QString &stopPercent,
                        const QString &takePercent, const QString &kind, const QString &price)
{
    JsonObject o = kind == QStringLiteral("limit") ? limit(clientId, QStringLiteral("buy"), quantity, price)
                                                   : market(clientId, QStringLiteral("buy"), quantity);
    o.insert(QStringLiteral("protection"), JsonObject{{QStringLiteral("stop_loss_percent"), stopPercent},
                                                      {QStringLiteral("take_profit_percent"), takePercent}});
    return o;
}

// Lets failures of the stage through to the caller, in which case record is left untouched. A null
// record means the caller does not want it.
QuantCashBook apply(const QuantCashBook &book, const JsonObject &operation, JsonObject *record)
{
    QuantCashStage staged = book.stage(operation);
    if (record)
        *record = staged.record;
    return staged.book;
}

// The prefix tells the kinds of failure apart, while a QuantBookFailure brings its own text.
// Exceptions that match none of these handlers pass through and fail the test.
std::string outcome(const std::function<void()> &action)
{
    try {
        action();
        return "ok";
    } catch (const QuantBookFailure &e) {
        return e.toString().toStdString();
    } catch (const QuantContractViolation &e) {
        return "violation: " + e.message().toStdString();
    } catch (const StateError &e) {
        return "state: " + e.message().toStdString();
    } catch (const FormatException &e) {
        return "format: " + e.message().toStdString();
    }
}

// Counts from 1, so order(book, 1) reads index 0 of the array; fill() and group() below count from
// 0.
JsonObject order(const QuantCashBook &book, int n)
{
    return book.state().value(QStringLiteral("orders")).asArray().at(n - 1).asObject();
}

JsonObject fill(const QuantCashBook &book, int index)
{
    return book.state().value(QStringLiteral("fills")).asArray().at(index).asObject();
}

JsonObject group(const QuantCashBook &book, int index)
{
    return book.state().value(QStringLiteral("groups")).asArray().at(index).asObject();
}

// A string comes back without its quotes and other values as compact JSON, so the string "1.5"
// reads 1.5 and true reads true. The string "1" and the number 1 therefore cannot be told apart
// here.
std::string text(const JsonObject &map, const char *key)
{
    const JsonValue value = map.value(QString::fromLatin1(key));
    if (value.isString())
        return value.asString().toStdString();
    return Json::compact(value).toStdString();
}

} // namespace tavrin::cashtest
