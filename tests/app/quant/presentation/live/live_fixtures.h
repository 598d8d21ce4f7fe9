#pragma once

#include "app/quant/presentation/live/quant_live_owned_records.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin::test {

// The order item JSON of a position the way the account lists it.
JsonObject livePosition(const QString &orderId, const QString &quantity = QStringLiteral("2"), qint64 side = 1,
                        const QString &ticker = QStringLiteral("BTCUSDT"), qint64 coin = 100, qint64 market = 2);

// The identity fields of a record of project P1 trading BTCUSDT.
JsonObject liveIdentity(const QString &node = QStringLiteral("n1"), const QString &project = QStringLiteral("P1"));

JsonObject liveOwned(const QString &orderId, const QString &quantity = QStringLiteral("2"));
JsonObject livePending(const QString &kind, const QString &orderId = {});

// Owned records as a journal of the coin reads them, under their keys.
QuantLiveOwnedRecord readOwned(const QString &orderId, const JsonObject &record, qint64 coin = 100);
QuantLiveOwnedRecords readOwned(const JsonObject &owned, qint64 coin = 100);
// The stored form of the record kept under the order id; empty when none is.
JsonObject storedOwned(const QuantLiveOwnedRecords &owned, const QString &orderId);

// Runs python3 on the script with `input` on its standard input; its
// standard output, or a failed test when it does not exit cleanly.
QByteArray runPython(const QString &script, const QByteArray &input);

// The text form of the failure the step throws; empty when it throws none.
QString failureOf(const std::function<void()> &step);

} // namespace tavrin::test

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
