#pragma once

#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/quant/presentation/live/quant_live_market_event.h"
#include "app/quant/presentation/live/quant_python_chart_outputs.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantApplicationService;
struct QuantLiveRun;

// The live executor's partner for a strategy written in Python. It checks
// and describes the traded product, gives the executor's model the entry
// node its orders trade under, launches the live run on the account's
// quant host, hands the run every warm-up and live closed bar, turns its
// plots, markers and logs into chart outputs and log lines, and stops it.
// The worker's order requests of a live bar come back from each delivery
// as intents of that entry node (a buy opens long, a sell closes long) for
// the executor to carry out after the bar. One object serves one run; UI
// thread only.
class QuantLivePython : public std::enable_shared_from_this<QuantLivePython> {
public:
    // The node the run's orders are carried out as.
    static const QString entryNode;
    static constexpr qsizetype maximumBars = 20000;

    struct Options {
        // How long one callback of the worker may take (the host's default).
        int callbackTimeoutMs = 10000;
    };
    // Fails (with the caller's text) when the project changed since the
    // run started.
    using Guard = std::function<void()>;

    QuantLivePython(QString className, std::optional<QString> bindingId, JsonObject files,
                    std::shared_ptr<QuantApplicationService> service, JsonObject parameters, Guard guard,
                    Options options);
    QuantLivePython(QString className, std::optional<QString> bindingId, JsonObject files,
                    std::shared_ptr<QuantApplicationService> service, JsonObject parameters, Guard guard)
        : QuantLivePython(std::move(className), std::move(bindingId), std::move(files), std::move(service),
                          std::move(parameters), std::move(guard), Options())
    {
    }
    QuantLivePython(const QuantLivePython &) = delete;
    QuantLivePython &operator=(const QuantLivePython &) = delete;

    // The digest of files, parameters, class and binding: a change of any
    // gives the run a new model identity in the journal.
    const QString &identityDigest() const noexcept { return identityDigest_; }

    // Checks the product's price step and quote currency, resolves the
    // project's environment and adds the entry node to the executor's
    // model. "Python 产品价格步长尚未核验" for a product detail that does not
    // hold together.
    QCoro::Task<void> bind(std::shared_ptr<QuantLiveRun> execution);
    // Launches the live run; a stop meanwhile stops what was launched.
    QCoro::Task<void> start(qint64 generation, qint64 firstOpenMs);
    // Hands one closed bar (an event at its close time) to the run and
    // completes once the worker's callback has committed, with the orders
    // of a live bar as intents. Host failure "STOPPING" after stop.
    QCoro::Task<QList<QuantLiveIntent>> bar(QuantLiveMarketEvent bar, bool warmup);
    // Adds the plot columns and the changed rows and markers up to the last
    // bar's close to one engine reply; true when the model gained a plot
    // node for a new series.
    bool decorate(JsonObject &result);
    QCoro::Task<void> stop();

    bool stopped() const noexcept { return stopped_; }
    const std::optional<QString> &runId() const noexcept { return runId_; }
    const QList<JsonObject> &barHistory() const noexcept { return bars_; }
    const std::optional<JsonObject> &instrument() const noexcept { return instrument_; }

    // The worker's committed records and its output text, as the host
    // reports them.
    void receive(const QList<JsonObject> &records);
    void output(const QString &text);

private:
    std::shared_ptr<QuantLiveRun> execution() const;
    // Every call but a read fails after stop; before it, the project and
    // the executor's run must be unchanged.
    void check(bool read) const;

    QString className_;
    std::optional<QString> bindingId_;
    JsonObject files_;
    std::shared_ptr<QuantApplicationService> service_;
    JsonObject parameters_;
    Guard guard_;
    Options options_;
    QString identityDigest_;
    std::weak_ptr<QuantLiveRun> execution_;
    std::optional<JsonObject> environment_;
    std::optional<JsonObject> instrument_;
    QList<JsonObject> bars_;
    QuantPythonChartOutputs chartOutputs_;
    std::optional<QString> runId_;
    qint64 generation_ = 0;
    bool launching_ = false;
    bool launched_ = false;
    bool stopped_ = false;
    // A chart request that did not read; the next bar fails with it.
    std::exception_ptr outputFailure_;
};

} // namespace tavrin
