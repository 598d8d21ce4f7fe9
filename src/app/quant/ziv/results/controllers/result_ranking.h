#pragma once

#include "app/modules/home/workbench/optimization/optimization_metric.h"
#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/quant/ziv/ziv_run_summary.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

class StrategyComposition;
class ZivResultReport;

// The metric key a ranking sorts by: the drawdown for maxDrawdown, the
// total return for every other metric.
QStringView resultRankingKey(OptimizationMetric metric);

// Trials in ranking order: trials with a value first (drawdown ascending,
// anything else descending), equal values by their ids read as decimal
// integers, ids that are no integers after those, by text.
std::vector<ZivResultTrial> resultRankedTrials(std::span<const ZivResultTrial> trials, OptimizationMetric metric);

// The ranking table of a report: row ids the trial ids in ranking order,
// each row's cells made when it is shown (`cellsOf`); `winner` marks its
// row with a star.
ResultTableRows resultRankingRows(const ZivResultReport &report, OptimizationMetric metric);
// The same from parts a caller already holds, so that a long list is read once.
ResultTableRows resultRankingRows(std::vector<ZivResultTrial> trials, OptimizationMetric metric,
                                  const std::optional<QString> &winner, const ResultLabelledTexts &labels);

// A trial picker item: "#id", the translated winner word for the winner,
// and its parameters "label=value" joined by " / ".
QString resultTrialLabel(const ZivResultTrial &trial, bool winner, const ResultLabelledTexts &labels,
                         const QString &winnerWord);

// The labels of a text's "label=value" parameters (lines, or parts joined
// by " / ", after a leading "... · ") through `translate`; the values and
// everything else as they are.
QString resultParameterLabelsIn(const QString &text, const std::function<QString(const QString &)> &translate);

// The composition's semantic digest matches the run's "semantic_id", also
// when the run was made before the default cash sizing keys were written.
bool resultSameSemantic(const JsonObject &semantic, const JsonObject &request);

// Everything but the panel's own identity checks of applying a winner:
// project, revision, no pending source edit, the same semantics.
bool resultApplyMatches(const StrategyComposition &composition, const ZivResultReport &report);

// The confirmation text: the winner parameters, one "id = value" a line,
// between the translated opening and closing sentences.
QString resultApplyBody(const ZivResultReport &report, const QString &opening, const QString &closing);

// The margin line's values, when the selected run's account has a margin
// map: leverage and entry percent as decimal texts.
std::optional<std::pair<QString, QString>> resultMargin(const JsonObject &selectedReport);

// The run's parameters against the draft: label, run value, draft value
// ("—" when the draft lacks it).
ResultTableRows resultParameterRows(const ZivResultReport &report, const std::optional<QString> &trial,
                                    const StrategyComposition &composition);

} // namespace tavrin
