/*
 * Draws the trade page's market tabs in a sideways scrolling strip beside a fixed arrange button.
 * The holding feed owns the order and the current tab: a tap only asks the feed to change, and the
 * view redraws when the feed reports it. rebuild() handles both kinds of change, keeping the
 * existing chips when the keys are the same and creating new ones otherwise.
 */
#include "app/modules/home/widgets/standard_shell/desktop_trade_market_tabs_view.h"

#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/home/widgets/standard_shell/shell_icon_button.h"
#include "app/utils/format/key_text.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>

namespace tavrin {


DesktopTradeMarketTabsView::DesktopTradeMarketTabsView(bool compact, std::shared_ptr<HoldingListFeed> logic,
                                                       std::function<void()> onEditOrder, QWidget *parent)
    : QWidget(parent), compact_(compact), logic_(std::move(logic))
{
    setObjectName(QStringLiteral("desktopTradeMarketTabs"));
    // The bar height is also handed to the arrange button below, so the two stay equal in both
    // densities.
    const int barHeight = compact_ ? 56 : 62;
    setFixedHeight(barHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    // The stretch stays last in the row and keeps the tabs to the left; rebuild() inserts the
    // chips in front of it.
    row_->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll, 1);
    arrange_ = new ShellIconButton(Icon::arrange, {barHeight, 20, ShellTone::strong, 16}, {}, this);
    arrange_->setObjectName(QStringLiteral("tradeTabsArrange"));
    // The callback is moved into the lambda, so the connection owns it, and an empty one makes the
    // click do nothing.
    connect(arrange_, &QToolButton::clicked, this, [onEditOrder = std::move(onEditOrder)] {
        if (onEditOrder)
            onEditOrder();
    });
    outer->addWidget(arrange_);
    if (logic_) {
        watches_.push_back(logic_->tradeOrderBy().subscribe([this](const QStringList &) { rebuild(); }));
        watches_.push_back(logic_->currentTab().subscribe([this](int) { rebuild(); }));
    }
    rebuild();
}

void DesktopTradeMarketTabsView::rebuild()
{
    const QStringList keys = logic_ ? logic_->marketMapKeys() : QStringList();
    // The stored index may not fit the present keys, so it is clamped: index 4 with three keys
    // selects tab 2, and no keys give 0.
    selected_ = clampedTabIndex(logic_ ? logic_->currentTab()() : 0, int(keys.size()));
    QStringList shown;
    // Each chip carries its market key as object name, so the names in order tell which keys are
    // on display without a second list.
    for (const MarketTabChip *tab : std::as_const(tabs_))
        shown << tab->objectName();
    // With equal keys just the selection is updated. This matters beyond speed: if changeTab()
    // reports the new tab at once, this runs inside the clicked signal of a chip, and deleting the
    // chips there would destroy the sender.
    if (shown == keys) {
        for (int i = 0; i < tabs_.size(); ++i)
            tabs_[i]->setSelected(i == selected_);
        return;
    }
    // Deleting a widget also takes it out of its layout, so the row is left with the stretch
    // alone. The list is cleared next so that no dangling pointers remain.
    qDeleteAll(tabs_);
    tabs_.clear();
    MarketTabChip::Look look;
    look.height = compact_ ? 42 : 48;
    look.sidePadding = compact_ ? 16 : 20;
    look.fontSize = compact_ ? 14 : 15;
    look.fontWeight = 800;
    look.fadeMs = 180;
    look.neutralFillStrong = true;
    for (int i = 0; i < keys.size(); ++i) {
        auto *tab = new MarketTabChip(keyText(keys[i]), i == selected_, look);
        tab->setObjectName(keys[i]);
        // The captured index stays right because a change of order or number of keys replaces all
        // chips and their connections.
        connect(tab, &QAbstractButton::clicked, this, [this, i] {
            if (logic_)
                logic_->changeTab(i);
        });
        row_->insertWidget(i, tab);
        tabs_ << tab;
    }
}

} // namespace tavrin
