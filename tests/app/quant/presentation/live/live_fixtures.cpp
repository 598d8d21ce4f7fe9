/*
 * Builds the JSON records that live-trading tests feed to the order journal, and runs small steps
 * whose output or failure a test compares. `liveIdentity` is the common base: `liveOwned` nests a
 * position under it, and `livePending` adds the fields of an intent. The `readOwned` overloads
 * turn such JSON into typed records, and `storedOwned` turns one back, so a test can compare both
 * directions.
 */
#include "live_fixtures.h"

#include "app/utils/errors/exceptions.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tavrin::test {

// Price and opening time are fixed, so two positions built here differ only by the arguments.
JsonObject livePosition(const QString &orderId, const QString &quantity, qint64 side, const QString &ticker,
                        qint64 coin, qint64 market)
{
    return JsonObject{{QStringLiteral("orderId"), orderId},
                      {QStringLiteral("ticker"), ticker},
                      {QStringLiteral("marketType"), market},
                      {QStringLiteral("orderSide"), side},
                      {QStringLiteral("qty"), quantity},
                      {QStringLiteral("price"), QStringLiteral("100.5")},
                      {QStringLiteral("coinType"), coin},
                      {QStringLiteral("gmtOpen"), qint64(1'700'000'000'000)}};
}

JsonObject liveIdentity(const QString &node, const QString &project)
{
    return JsonObject{{QStringLiteral("project"), project},
                      {QStringLiteral("market"), 2},
                      {QStringLiteral("ticker"), QStringLiteral("BTCUSDT")},
                      {QStringLiteral("model"), QString(64, u'a')},
                      {QStringLiteral("node"), node}};
}

JsonObject liveOwned(const QString &orderId, const QString &quantity)
{
    JsonObject record = liveIdentity();
    record.append(QStringLiteral("item"), livePosition(orderId, quantity));
    return record;
}

QuantLiveOwnedRecord readOwned(const QString &orderId, const JsonObject &record, qint64 coin)
{
    return QuantLiveOwnedRecord::read(OrderId(orderId), record, coin);
}

// Each member's key becomes the order id of its record, both as the key in the result and inside
// the record that is read.
QuantLiveOwnedRecords readOwned(const JsonObject &owned, qint64 coin)
{
    QuantLiveOwnedRecords records;
    for (const JsonMember &entry : owned)
        records.insert(OrderId(entry.key), readOwned(entry.key, entry.value.asObject(), coin));
    return records;
}

JsonObject storedOwned(const QuantLiveOwnedRecords &owned, const QString &orderId)
{
    // `find` gives a null pointer for an unknown id, which becomes an empty object here.
    const QuantLiveOwnedRecord *record = owned.find(OrderId(orderId));
    return record ? record->toJson() : JsonObject();
}

JsonObject livePending(const QString &kind, const QString &orderId)
{
    JsonObject pending = liveIdentity();
    pending.append(QStringLiteral("id"), QString(48, u'1'));
    pending.append(QStringLiteral("kind"), kind);
    pending.append(QStringLiteral("side"), 1);
    pending.append(QStringLiteral("quantity"), QStringLiteral("1"));
    pending.append(QStringLiteral("sentAt"), qint64(1'700'000'000'123));
    pending.append(QStringLiteral("before"), JsonArray{});
    // An intent without an order id stores JSON null, not an empty string: `livePending("open")`
    // writes null, while `livePending("close", "7")` writes "7".
    pending.append(QStringLiteral("orderId"), orderId.isEmpty() ? JsonValue(nullptr) : JsonValue(orderId));
    pending.append(QStringLiteral("state"), QStringLiteral("prepared"));
    return pending;
}

QByteArray runPython(const QString &script, const QByteArray &input)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    if (!python.waitForStarted()) {
        // ADD_FAILURE marks the test as failed without returning, so the empty result is returned
        // by hand; the fatal ASSERT macros don't compile in a function that returns a value.
        ADD_FAILURE() << "python3 did not start";
        return {};
    }
    python.write(input);
    // A script that reads its standard input to the end would wait forever if this channel stayed
    // open.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    // Standard error is read only when the check fails, and the output is still returned then.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

// Only exceptions derived from `std::exception` become text; anything else passes through to the
// caller.
QString failureOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &error) {
        return exceptionText(error);
    }
    return {};
}

} // namespace tavrin::test
