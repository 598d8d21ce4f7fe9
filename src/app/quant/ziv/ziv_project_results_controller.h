#pragma once

#include "app/modules/home/workbench/optimization/optimization_metric.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/quant/ziv/ziv_run_summary.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

class ZivApplicationService;
class ZivServiceNotifier;

// The engine results of one strategy project and the user's selection in
// them: the listed runs, the shown run and its report, the selected trial
// and fill, whether the validation run is shown, and the metric, axes and
// slice of the response surface. Every results panel and the project
// playback listen to it and rebuild from its fields.
//
// The service may come and go (absent until the engine is ready, replaced
// on an account switch) and loads are asynchronous, so a load carries the
// generation it started in: one overtaken by a newer load, a service change
// or disposal never writes its result. UI thread only.
class ZivProjectResultsController {
public:
    using Texts = std::vector<std::pair<QString, QString>>;

    // Fixed to `service` without serviceChanges; with it, follows the
    // published service of the binding (serviceChanges tells of changes).
    // Starts loading at once.
    ZivProjectResultsController(QString projectId, std::shared_ptr<ZivApplicationService> service,
                                ZivServiceNotifier *serviceChanges = nullptr);
    ~ZivProjectResultsController();
    ZivProjectResultsController(const ZivProjectResultsController &) = delete;
    ZivProjectResultsController &operator=(const ZivProjectResultsController &) = delete;

    std::shared_ptr<ZivApplicationService> service() const;

    // Reloads the project's run list.
    QCoro::Task<void> refresh(bool force = false);
    // Switches to history mode (for good) and loads the full history;
    // index rows of the older format are checked one by one when
    // indexLegacy is set, else counted as unlisted.
    QCoro::Task<void> loadHistory(bool indexLegacy);
    // Loads and shows one run's report.
    QCoro::Task<void> selectRun(QString runId);
    void selectTrial(const QString &trial);
    // The empty text clears the selection.
    void selectFill(const QString &fill);
    void setMetric(OptimizationMetric metric);
    void setSlice(const QString &parameter, const QString &value);
    void setAxis(bool x, const QString &parameter);
    void setValidation(bool validation);
    // Tells the listeners, unless disposed.
    void changed();
    void dispose();

    const ListenerList<> &changes() const noexcept { return changes_; }

    const QString &projectId() const noexcept { return projectId_; }
    const std::vector<ZivRunSummary> &runs() const noexcept { return runs_; }
    const std::optional<JsonObject> &latestRun() const noexcept { return latestRun_; }
    const std::optional<ZivResultReport> &report() const noexcept { return report_; }
    const std::optional<QString> &selectedRun() const noexcept { return selectedRun_; }
    const std::optional<QString> &selectedTrial() const noexcept { return selectedTrial_; }
    const std::optional<QString> &selectedFill() const noexcept { return selectedFill_; }
    bool validation() const noexcept { return validation_; }
    OptimizationMetric metric() const noexcept { return metric_; }
    const Texts &slice() const noexcept { return slice_; }
    const std::optional<QString> &xAxis() const noexcept { return xAxis_; }
    const std::optional<QString> &yAxis() const noexcept { return yAxis_; }
    bool loading() const noexcept { return loading_; }
    bool historyMode() const noexcept { return historyMode_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    const std::optional<QString> &notice() const noexcept { return notice_; }
    bool disposed() const noexcept { return disposed_; }

private:
    enum class Legacy { lookUp, unlisted };

    QCoro::Task<void> load(Legacy legacy);
    void serviceChanged();
    void reload();
    void bind();
    void bumpGenerations();
    void accept(ZivResultReport report);
    void putSlice(const QString &parameter, const QString &value);
    const QString *sliceValue(const QString &parameter) const;

    QString projectId_;
    std::shared_ptr<ZivApplicationService> fixed_;
    ZivServiceNotifier *serviceChanges_ = nullptr;
    // The current service's change signals and the binding's, scoped.
    std::unique_ptr<QObject> serviceScope_;
    std::unique_ptr<QObject> bindingScope_;
    // The live run as last seen: a new run, or a run's end, reloads.
    QString liveSeen_;
    bool waitingForConnection_ = false;

    std::vector<ZivRunSummary> runs_;
    std::optional<JsonObject> latestRun_;
    std::optional<ZivResultReport> report_;
    std::optional<QString> selectedRun_;
    std::optional<QString> selectedTrial_;
    std::optional<QString> selectedFill_;
    bool validation_ = false;
    OptimizationMetric metric_ = OptimizationMetric::totalReturn;
    Texts slice_;
    std::optional<QString> xAxis_;
    std::optional<QString> yAxis_;
    bool loading_ = false;
    bool historyMode_ = false;
    std::optional<QString> error_;
    std::optional<QString> notice_;
    bool disposed_ = false;
    quint64 loadGeneration_ = 0;
    quint64 selectionGeneration_ = 0;
    // Moves with every run selection: the last one picked wins.
    quint64 pickGeneration_ = 0;

    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
