#pragma once

#include "app/quant/market/quant_csv_historical_data_provider.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tavrin::markettest {

// The shipped quant host schema document, as its JSON text.
const QString &schemaJson();
// The provider over the historical form of that schema.
const QuantCsvHistoricalDataProvider &provider();

// Valid import settings for "BTC-USDT" "1m" bars, price step 0.01:
// one session 2026-01-01T00:00Z to 00:03Z (three expected bars),
// performance start at the first bar, acquired at the session's close.
JsonObject specification();
JsonObject session(const char *open, const char *close);

// A bar record line of the CSV (no line end) for minute i of the session.
QString barLine(int minute, const QString &price = QStringLiteral("100.50"));
// The header and the given lines, each ended by LF.
QByteArray csv(const QStringList &lines);
// The header and the three bars the fixture's import settings describe.
QByteArray threeBars();

// Runs f and gives the text form of the QuantDataError it throws, or "ok".
QString dataError(const std::function<void()> &f);

} // namespace tavrin::markettest
