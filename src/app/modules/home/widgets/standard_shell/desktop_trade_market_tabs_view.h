#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QToolButton;

namespace tavrin {

class MarketTabChip;

// The trade page's market tabs in the saved order with the arrange button
// beside them; a tap selects a tab through the holding controller. Follows
// the controller's order and current tab. Without the controller it shows
// no tabs.
class DesktopTradeMarketTabsView : public QWidget {
    Q_OBJECT

public:
    DesktopTradeMarketTabsView(bool compact, std::shared_ptr<HoldingListFeed> logic, std::function<void()> onEditOrder,
                               QWidget *parent = nullptr);

    const QList<MarketTabChip *> &tabs() const noexcept { return tabs_; }
    int selectedTab() const noexcept { return selected_; }
    QToolButton *arrangeButton() const noexcept { return arrange_; }

private:
    void rebuild();

    bool compact_;
    std::shared_ptr<HoldingListFeed> logic_;
    QHBoxLayout *row_ = nullptr;
    QList<MarketTabChip *> tabs_;
    QToolButton *arrange_ = nullptr;
    int selected_ = 0;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
