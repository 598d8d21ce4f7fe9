#pragma once

#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <vector>

class QPushButton;

namespace tavrin {

class DepthTable;
class MarketDetailLogic;
class MarketDetailPageState;

// The depth of the compact detail page: the two-sided table with five
// levels a side until "More" expands it, which also expands the wide
// page's depth panel.
class CompactDepthBlock : public QWidget {
public:
    static constexpr qsizetype collapsedLevels = 5;

    CompactDepthBlock(MarketDetailLogic &logic, MarketDetailPageState &pageState, QWidget *parent = nullptr);

    DepthTable *table() const { return table_; }
    QPushButton *moreButton() const { return more_; }
    int refreshCount() const noexcept { return refreshes_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void applyStyle();

    MarketDetailLogic &logic_;
    MarketDetailPageState &pageState_;
    DepthTable *table_;
    QPushButton *more_;
    FrameRepaintGate gate_;
    std::vector<Subscription> subscriptions_;
    int refreshes_ = 0;
};

} // namespace tavrin
