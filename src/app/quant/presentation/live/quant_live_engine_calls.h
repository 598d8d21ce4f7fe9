#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace tavrin {

// A call of the rule engine: method name and parameters in, the answer map
// out (or a failure).
using EngineCall = std::function<QCoro::Task<JsonObject>(QString method, JsonObject params)>;

// The dashboard's engine call: the bound engine service's live signal
// call, else the failure "原生规则引擎未就绪".
EngineCall quantDashboardEngineCall();

// One intent of an answer, as the executor reads it.
struct QuantLiveIntent {
    QString kind; // "entry" or "exit"
    QString node;
    JsonObject settings;
    JsonObject inputs;
};

// What a decision request says about the run's account and positions.
struct QuantLiveAccountView {
    QString ticker;
    qint64 market = 0;
    QList<OrderItemDTO> positions;  // the positions monitor's held positions, in its order
    QSet<OrderId> ownedOrders;      // order ids the run owns
    QHash<OrderId, QString> entryNodes; // order id -> entry node id
    std::optional<Decimal> equity;  // of the last verified account snapshot
    std::optional<Decimal> cash;
};

namespace QuantLiveEngineCalls {

// {"equity", "cash"} for a decision request, else an empty map.
JsonObject account(const QuantLiveAccountView &view, bool decision);
// Exactly [long, short] for a decision request of a composition run, else
// an empty list.
JsonArray positions(const QuantLiveAccountView &view, bool decision, bool python);
// One closed bar: its close time in ns and its values as texts.
JsonObject bar(qint64 openTimeMs, qint64 durationMs, const JsonObject &values);

JsonObject open(const JsonObject &liveModel, bool python);
JsonObject advance(const QString &handle, bool decision, const JsonArray &bars, const JsonObject &account,
                   const JsonArray &positions);
JsonObject advanceMulti(const QString &handle, bool decision, const JsonObject &account, const JsonArray &positions,
                        qint64 timeNs, const JsonArray &events);
JsonObject close(const QString &handle);

// "handle", required text.
QString handle(const JsonObject &answer);
// The answer's "indicator_profile" must be the live model's context's
// "indicatorProfile".
void requireIndicatorProfile(const JsonObject &answer, const JsonObject &liveModel);
QList<QuantLiveIntent> intents(const JsonObject &answer);

} // namespace QuantLiveEngineCalls

// The request times of a run's multi-source calls: strictly rising, never
// behind now for a decision request.
class QuantLiveRequestClock {
public:
    // events: each with "sample_ns" as decimal text; nowNs: now in
    // microseconds x 1000.
    qint64 next(const JsonArray &events, bool decision, qint64 nowNs);
    void reset() { lastTimeNs_ = 0; }
    qint64 lastTimeNs() const { return lastTimeNs_; }

private:
    qint64 lastTimeNs_ = 0;
};

} // namespace tavrin
