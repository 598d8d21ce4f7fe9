/*
 * Combines a scrolling page with a header bar that shrinks as the page scrolls. An empty space at
 * the top of the scrolled content reserves the expanded header's height, while the bar itself is a
 * sibling above the scroll area. Scroll values go first to the collapse state and then to the bar,
 * and a resize recomputes the heights before placing the bar again.
 */
#include "app/widgets/containers/draggable_home.h"

#include "app/widgets/containers/draggable_home_bar.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

DraggableHome::DraggableHome(const Settings &settings, QWidget *parent)
    : QWidget(parent), collapse_(settings.headerHeightFraction), scroll_(new QScrollArea(this)),
      headerSpace_(new QWidget), bodyArea_(new QWidget)
{
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An unfilled viewport lets the background painted by this widget show through.
    scroll_->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The expanded header lies over this space; the bar covers it.
    column->addWidget(headerSpace_);
    auto *bodyColumn = new QVBoxLayout(bodyArea_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    for (QWidget *view : settings.body)
        bodyColumn->addWidget(view);
    // The stretch takes the spare height, so short bodies stay at the top.
    bodyColumn->addStretch(1);
    column->addWidget(bodyArea_);
    scroll_->setWidget(content);
    // The area fills its content by default; the page behind shows through.
    content->setAutoFillBackground(false);

    bar_ = new DraggableHomeBar(collapse_, settings.leading, settings.title, settings.header, this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScrolled(Qt::Vertical, value); });
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScrolled(Qt::Horizontal, value); });
}

void DraggableHome::resizeEvent(QResizeEvent *event)
{
    layoutForHeight();
    QWidget::resizeEvent(event);
}

void DraggableHome::layoutForHeight()
{
    // The screen height must be set first, since the expanded height read below is a share of it.
    collapse_.setScreenHeight(height());
    scroll_->setGeometry(rect());
    // This space plus the body's minimum gives a scroll range of at least the expanded height less
    // the collapsed bar's, up to rounding.
    headerSpace_->setFixedHeight(static_cast<int>(std::lround(collapse_.expandedHeight())));
    // Tall enough that the header can always scroll into its collapsed state.
    bodyArea_->setMinimumHeight(
        std::max(0, height() - static_cast<int>(DraggableHomeCollapse::collapsedBarHeight)));
    // A resize need not change the scroll value, so no signal can be relied on to place the bar.
    bar_->placeFor(scroll_->verticalScrollBar()->value());
    // The bar overlaps the scroll area and must stay above it to be seen.
    bar_->raise();
}

void DraggableHome::onScrolled(Qt::Orientation axis, int offset)
{
    // Both axes are reported to the collapse state, but only vertical scrolling places the bar.
    collapse_.onScroll(axis, offset);
    if (axis == Qt::Vertical)
        bar_->placeFor(offset);
}

void DraggableHome::changeEvent(QEvent *event)
{
    // The background colour is looked up at paint time, so a style change needs only a repaint.
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void DraggableHome::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(ThemeScope::of(this)->components.scaffoldBackground));
}

} // namespace tavrin
