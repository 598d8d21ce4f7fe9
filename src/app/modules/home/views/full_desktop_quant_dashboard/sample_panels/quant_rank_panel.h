#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_rank_rows.h"

#include <QWidget>

#include <functional>
#include <memory>

class QListView;

namespace tavrin {

class QuantRankModel;

// The combinations ranked by the current metric, best first; rows are
// drawn only when scrolled into view and a tap selects the row's point.
class QuantRankPanel : public QWidget {
    Q_OBJECT
public:
    QuantRankPanel(std::shared_ptr<const OptimizationResults> results, OptimizationMetric metric,
                   std::optional<QString> selectedId, std::function<void(const OptimizationResultPoint &)> onSelect,
                   QWidget *parent = nullptr);
    ~QuantRankPanel() override;

    const QuantRankRows &rows() const noexcept { return rows_; }
    QListView *list() const noexcept { return list_; }

private:
    std::shared_ptr<const OptimizationResults> results_;
    QuantRankRows rows_;
    QListView *list_ = nullptr;
    QuantRankModel *model_ = nullptr;
};

} // namespace tavrin
