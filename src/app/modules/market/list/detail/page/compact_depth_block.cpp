/*
 * Shows the bid and ask levels in a table with a button below that switches between the collapsed
 * and the expanded list. Level updates and changes of the expanded state go through one gate,
 * whose callback is refresh, and refresh reads the current values of all three sources rather than
 * the ones delivered.
 */
#include "app/modules/market/list/detail/page/compact_depth_block.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_depth_levels.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/page/market_detail_page_state.h"
#include "app/modules/market/widgets/depth_table.h"
#include "app/utils/format/key_text.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

CompactDepthBlock::CompactDepthBlock(MarketDetailLogic &logic, MarketDetailPageState &pageState, QWidget *parent)
    : QWidget(parent), logic_(logic), pageState_(pageState), table_(new DepthTable(this)),
      more_(new QPushButton(this)), gate_([this] { refresh(); })
{
    setObjectName(QStringLiteral("compact-depth-block"));
    more_->setObjectName(QStringLiteral("compact-depth-more"));
    more_->setFlat(true);
    more_->setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(table_);
    column->addWidget(more_, 0, Qt::AlignHCenter);
    // Only flips the page state; the table and the glyph follow through the subscription to
    // depthExpanded below.
    connect(more_, &QPushButton::clicked, this, [this] { pageState_.setDepthExpanded(!pageState_.depthExpanded().value()); });
    subscriptions_.push_back(logic.askLevels().subscribe([this](const auto &) { gate_.request(); }));
    subscriptions_.push_back(logic.bidLevels().subscribe([this](const auto &) { gate_.request(); }));
    subscriptions_.push_back(pageState.depthExpanded().subscribe([this](bool) { gate_.request(); }));
    // Called directly so that the table and the button's label are filled before the constructor
    // returns.
    refresh();
    applyStyle();
}

void CompactDepthBlock::refresh()
{
    ++refreshes_;
    const bool expanded = pageState_.depthExpanded().value();
    // Both sides get the same expanded flag and collapsed limit, so they are cut by the same rule.
    table_->setLevels(detailShownLevels(logic_.bidLevels().value(), expanded, collapsedLevels),
                      detailShownLevels(logic_.askLevels().value(), expanded, collapsedLevels));
    // The label reads "More" either way; the glyph tells the state.
    more_->setText(keyText(QStringLiteral("More")) + (expanded ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
}

void CompactDepthBlock::applyStyle()
{
    // Set on the button, not on this block, so it sends this block no StyleChange that would call
    // applyStyle again. HexArgb keeps the alpha of the text colour.
    more_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px; }")
                             .arg(detailTextColor(this, 0.75).name(QColor::HexArgb)));
}

void CompactDepthBlock::changeEvent(QEvent *event)
{
    // A style or palette change affects only the button's colour here, while a language change
    // needs refresh for the translated label.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyStyle();
    else if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace tavrin
