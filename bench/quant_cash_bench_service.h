#pragma once

// A quant service set up for a cash backtest over one-minute bars: a
// dataset of the given bars imported, a strategy that buys one unit every
// 200 bars and sells it 100 bars later (a trade every 100 bars), and the
// account settings and range of the run. The benches time the stages of
// a run on it, or take its verified result as the product does.

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavrin::cashbench {

class CashBenchService {
public:
    explicit CashBenchService(int bars);
    ~CashBenchService();
    CashBenchService(const CashBenchService &) = delete;
    CashBenchService &operator=(const CashBenchService &) = delete;

    QuantApplicationService &service() { return *service_; }
    const QString &host() const { return host_; }
    int bars() const { return bars_; }

    // Starts a run of the strategy over the whole dataset; its id.
    QString start();
    // Whether the run ended and its slot and process were given back.
    bool settled(const QString &runId) const;
    // Runs the event loop until the run is settled.
    void waitSettled(const QString &runId);
    // The run's verified result, read as the replay reads it.
    JsonObject readResult(const QString &runId);
    // The run's record in the service's list, as the replay is given it.
    JsonObject runRecord(const QString &runId) const;
    // The fills a complete run of this strategy leaves in its state.
    int expectedFills() const;

private:
    int bars_ = 0;
    QTemporaryDir folder_;
    QString host_;
    std::shared_ptr<QuantApplicationService> service_;
    QString strategyId_;
    QString datasetId_;
};

} // namespace tavrin::cashbench
