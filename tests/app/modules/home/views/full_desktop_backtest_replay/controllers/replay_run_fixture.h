#pragma once

// A local cash backtest on the real quant service: one-minute bars of
// "BTC-USDT" imported from a CSV, a saved strategy and the machine's
// python3 as its environment (the bundled worker and SDK of the assets).
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace tavrin::replayrun {

using namespace Qt::StringLiterals;

// The interpreter is taken as verified when it is a file; the probe of a
// real bundle is not what these tests are about.
class InterpreterFileCheck final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override
    {
        if (!QFileInfo(environment.value(u"python").toString()).isFile())
            throw StateError(u"Python 不存在"_s);
        co_return environment;
    }
};

inline QString hostAsset(const QString &relative)
{
    return QDir::cleanPath(test::dataPath(u"../../assets/quant_host/"_s + relative));
}

inline QString minute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 60, QTimeZone::utc()).toString(Qt::ISODate);
}

// Bars of "BTC-USDT" from 2026-01-01T00:00:00Z whose close steps 100, 101, ...
inline QByteArray minuteBars(int count)
{
    QByteArray csv = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    for (int i = 0; i < count; ++i) {
        const QString price = QString::number(100 + i);
        csv += u"BTC-USDT,1m,%1,%2,%3,%3,%3,%3,1,true\n"_s.arg(minute(i), minute(i + 1), price).toUtf8();
    }
    return csv;
}

inline QString importSettings(int count)
{
    return uR"({"instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT","price_step":"0.01",)"
           uR"("quantity_step":"0.001","money_step":"0.01","minimum_quantity":"0.001","minimum_notional":"1",)"
           uR"("timezone":"UTC","calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m","source":"exchange export",)"
           uR"("adjustment":"raw-no-actions","volume_unit":"base_quantity","acquired_at":"%2",)"
           uR"("performance_start":"%1","sessions":[{"open":"%1","close":"%2"}],"calendar_version":1})"_s
        .arg(minute(0), minute(count));
}

inline const char *tradingStrategy = R"(from tavrin_trader.hosted import Strategy


class Trader(Strategy):
    def on_start(self, ctx):
        self.bars = 0

    def on_bar(self, ctx, bar):
        self.bars += 1
        if self.bars == 2:
            ctx.buy("b1", "1")
        elif self.bars == 5:
            ctx.sell("s1", "1")
)";

// Imports the bars into the service, saves the strategy (its class
// "Trader") and, when asked, selects python3 as its environment; gives the
// dataset's and the strategy's ids.
struct Prepared {
    QString datasetId;
    QString strategyId;
};

inline QuantStrategyDraft draft(const char *source, int callbackTimeoutMs)
{
    QuantStrategyDraft draft;
    draft.className = u"Trader"_s;
    draft.instrumentId = u"BTC-USDT"_s;
    draft.name = u"换手"_s;
    draft.source = QString::fromUtf8(source);
    draft.timeframe = u"1m"_s;
    draft.callbackTimeoutMs = callbackTimeoutMs;
    return draft;
}

inline Prepared prepare(QuantApplicationService &service, const QString &home, const char *source,
                        int callbackTimeoutMs, int bars, bool selectEnvironment)
{
    Prepared made;
    const QString csv = home + u"/bars.csv"_s;
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        throw StateError(u"cannot write "_s + csv);
    file.write(minuteBars(bars));
    file.close();
    test::runTask(service.datasets().importFile(csv, importSettings(bars)));
    made.datasetId = service.datasets().items().at(0).asObject().value(u"dataset_id").toString();
    made.strategyId = service.saveStrategy(draft(source, callbackTimeoutMs));
    if (selectEnvironment) {
        test::runTask(service.selectEnvironment(JsonObject{{u"kind"_s, "bundled"},
                                                           {u"binding_id"_s, "bundle:test"},
                                                           {u"python"_s, "/usr/bin/python3"},
                                                           {u"python_sha256"_s, QString(64, u'0')},
                                                           {u"sdk_root"_s, hostAsset(u"sdk/src"_s)},
                                                           {u"sdk_files"_s, JsonObject()},
                                                           {u"worker"_s, hostAsset(u"worker/tavrin_worker.py"_s)}}));
    }
    return made;
}

} // namespace tavrin::replayrun
