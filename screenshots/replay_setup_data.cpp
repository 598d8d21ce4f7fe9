/*
 * Writes the sample bars and supplies the settings that describe them to an importer. The two
 * belong together: instrument, timeframe and session in the settings have to agree with the rows.
 */
#include "screenshots/replay_setup_data.h"

#include <QFile>

namespace tavrin {

// An existing file is overwritten; if the path can't be opened, nothing is written and the caller
// isn't told.
void writeReplaySetupBars(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    for (int i = 0; i < 60; ++i) {
        const QString open = QStringLiteral("2026-01-01T00:%1:00Z").arg(i, 2, 10, QLatin1Char('0'));
        // The last bar closes on the next hour, as minute 60 would be no valid time.
        const QString close = i == 59 ? QStringLiteral("2026-01-01T01:00:00Z")
                                      : QStringLiteral("2026-01-01T00:%1:00Z").arg(i + 1, 2, 10, QLatin1Char('0'));
        // All four prices of a bar are equal; bar 59 has 59 % 7 = 3, so 103.
        const QString price = QString::number(100 + i % 7);
        file.write(QStringLiteral("BTC-USDT,1m,%1,%2,%3,%3,%3,%3,1,true\n").arg(open, close, price).toUtf8());
    }
}

QString replaySetupBarsSettings()
{
    return QStringLiteral(R"({"instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT",)"
                          R"("price_step":"0.01","quantity_step":"1","money_step":"0.01",)"
                          R"("minimum_quantity":"1","minimum_notional":"1","timezone":"UTC",)"
                          R"("calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m",)"
                          R"("source":"exchange export","adjustment":"raw-no-actions",)"
                          R"("volume_unit":"base_quantity","acquired_at":"2026-01-01T01:00:00Z",)"
                          R"("performance_start":"2026-01-01T00:00:00Z","sessions":[{"open":)"
                          R"("2026-01-01T00:00:00Z","close":"2026-01-01T01:00:00Z"}],)"
                          R"("calendar_version":1})");
}

} // namespace tavrin
