#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/quant/ziv/ziv_native_replay.h"
#include "app/quant/ziv/ziv_run_summary.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// One finished or partial engine run of a strategy project, as stored: the
// engine's report with its replay, the request that started it, its frozen
// input and the Python strategy's logs and plots. Every view asks it the
// same questions (dimensions, choices, the winner, a trial's parameters and
// metrics, the response surface), so that every panel ranks and labels
// alike. Nothing is cached; a malformed report reads as empty values.
class ZivResultReport {
public:
    using Texts = std::vector<std::pair<QString, QString>>;

    ZivResultReport(ZivNativeReplay replay, JsonObject report, JsonObject request, JsonObject input,
                    JsonArray pythonLogs, JsonObject pythonPlots, QString runId, QString created, QString name);

    const ZivNativeReplay &replay() const noexcept { return replay_; }
    const JsonObject &report() const noexcept { return report_; }
    const JsonObject &request() const noexcept { return request_; }
    const JsonObject &input() const noexcept { return input_; }
    const JsonArray &pythonLogs() const noexcept { return pythonLogs_; }
    const JsonObject &pythonPlots() const noexcept { return pythonPlots_; }
    const QString &runId() const noexcept { return runId_; }
    const QString &created() const noexcept { return created_; }
    const QString &name() const noexcept { return name_; }

    JsonObject optimization() const;
    std::vector<ZivResultTrial> trials() const;
    QStringList dimensions() const;
    // Distinct value texts of a parameter in order: two numbers by value,
    // anything else by code units. Mixed values make that no strict order,
    // so the sort is an insertion that never needs one.
    QStringList choices(const QString &parameter) const;
    Texts winner() const;
    bool completed() const;
    std::optional<ZivResultTrial> winnerTrial() const;
    bool isWinner(const std::optional<QString> &trial) const;
    JsonObject validation() const;
    Texts parameterLabels() const;
    Texts parametersFor(const std::optional<QString> &trial) const;
    JsonObject selectedReport(const std::optional<QString> &trial, bool validation) const;
    JsonObject selectedMetrics(const std::optional<QString> &trial, bool validation) const;
    // The response surface over x (and y, or a one-value placeholder axis)
    // with every other dimension held at the slice. StateError with the
    // exact Chinese text of each refusal.
    OptimizationResults surface(const QString &x, const std::optional<QString> &y, const Texts &slice) const;

private:
    OptimizationParameterAxis axis(const QString &parameter) const;

    ZivNativeReplay replay_;
    JsonObject report_;
    JsonObject request_;
    JsonObject input_;
    JsonArray pythonLogs_;
    JsonObject pythonPlots_;
    QString runId_;
    QString created_;
    QString name_;
};

} // namespace tavrin
