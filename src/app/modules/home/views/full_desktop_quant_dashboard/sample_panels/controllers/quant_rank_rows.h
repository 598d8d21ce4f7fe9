#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// One row of the ranking panel, as it reads.
struct QuantRankRow {
    const OptimizationResultPoint *point = nullptr;
    QString rank;
    QString parameters;
    QString totalReturn;
    QString maxDrawdown;
    QString sharpe;
    bool selected = false;
};

// The ranking of a result set by one metric, ranked afresh on every call
// (the panel ranks on each build); a row's texts are made when it is shown.
class QuantRankRows {
public:
    QuantRankRows(const OptimizationResults &results, OptimizationMetric metric, std::optional<QString> selectedId);

    int count() const noexcept { return static_cast<int>(ranked_.size()); }
    QuantRankRow row(int index) const;

private:
    const OptimizationResults &results_;
    std::vector<const OptimizationResultPoint *> ranked_;
    std::optional<QString> selectedId_;
};

} // namespace tavrin
