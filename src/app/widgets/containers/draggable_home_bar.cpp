/*
 * Keeps a header bar in step with a scroll offset and with a collapsed flag, over two separate
 * paths. placeFor() turns the offset into a height and resizes the bar, and the resize event then
 * positions the header, strip, leading view and title. The subscription made in the constructor
 * calls follow() instead, which switches the leading view at once and starts a title fade that
 * stepFade() carries on by rescheduling itself on the clock.
 */
#include "app/widgets/containers/draggable_home_bar.h"

#include "app/utils/clock/clock.h"
#include "app/utils/containers/draggable_home_collapse.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto kFadeFrame = 16ms;

// The strip that makes the body seem to start with rounded corners over
// the header: the page's background with its top corners rounded.
class RoundedStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            update();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = DraggableHomeBar::stripRadius;
        const QRectF area(rect());
        QPainterPath shape;
        shape.moveTo(area.bottomLeft());
        shape.lineTo(area.left(), area.top() + r);
        shape.arcTo(QRectF(area.left(), area.top(), 2 * r, 2 * r), 180, -90);
        shape.lineTo(area.right() - r, area.top());
        shape.arcTo(QRectF(area.right() - 2 * r, area.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(area.bottomRight());
        shape.closeSubpath();
        painter.fillPath(shape, QColor::fromRgba(ThemeScope::of(this)->components.scaffoldBackground));
    }
};

} // namespace

DraggableHomeBar::DraggableHomeBar(const DraggableHomeCollapse &collapse, QWidget *leading, QWidget *title,
                                   QWidget *header, QWidget *parent)
    : QWidget(parent), collapse_(collapse), leading_(leading), title_(title), header_(header),
      strip_(new RoundedStrip(this))
{
    if (header_)
        header_->setParent(this);
    // The stacking order is header, strip, then toolbar views: the strip has to cover the header,
    // and the views raised after it stay above both.
    strip_->raise();
    if (leading_) {
        leading_->setParent(this);
        leading_->raise();
    }
    if (title_) {
        title_->setParent(this);
        title_->raise();
        titleEffect_ = new QGraphicsOpacityEffect(title_);
        title_->setGraphicsEffect(titleEffect_);
    }
    collapsedSubscription_ = collapse_.collapsed().subscribe([this](bool collapsed) { follow(collapsed); });
    // The expanded look, without a fade.
    if (leading_)
        leading_->setVisible(collapse_.collapsed().value());
    setTitleOpacity(collapse_.collapsed().value() ? 1 : 0);
}

bool DraggableHomeBar::leadingShown() const
{
    // isHidden() reads the view's own flag, so the answer holds even while the window is not
    // shown.
    return leading_ && !leading_->isHidden();
}

void DraggableHomeBar::placeFor(double scrollOffset)
{
    // A negative offset counts as 0, so it doesn't stretch the bar. With an expanded height of
    // 400, an offset of 150 gives 250.
    const double shown = collapse_.expandedHeight() - std::max(0.0, scrollOffset);
    const int height = static_cast<int>(std::lround(std::max(DraggableHomeCollapse::collapsedBarHeight, shown)));
    resize(parentWidget() ? parentWidget()->width() : width(), height);
}

void DraggableHomeBar::resizeEvent(QResizeEvent *event)
{
    layoutChildren();
    QWidget::resizeEvent(event);
}

void DraggableHomeBar::layoutChildren()
{
    // At an expanded height of 400 and a bar height of 250 the header's top lies at -150.
    const int expanded = static_cast<int>(std::lround(collapse_.expandedHeight()));
    // The header keeps its expanded height and slides up with the content.
    if (header_)
        header_->setGeometry(0, height() - expanded, width(), expanded);
    // Its bottom edge lies 1 below the bar's, so 19 of it show.
    strip_->setGeometry(0, height() - stripHeight + 1, width(), stripHeight);
    const int toolbar = static_cast<int>(DraggableHomeCollapse::toolbarHeight);
    if (leading_) {
        const QSize size = leading_->sizeHint();
        leading_->setGeometry(8, (toolbar - size.height()) / 2, size.width(), size.height());
    }
    if (title_) {
        const QSize size = title_->sizeHint();
        // 72 stays free on both sides of the centred title. In a bar 360 wide a title asking for
        // 300 gets 216 and starts at 72; in a bar under 144 the width goes negative, hence the
        // clamp to 0 below.
        const int w = std::min(size.width(), width() - 2 * 72);
        title_->setGeometry((width() - w) / 2, (toolbar - size.height()) / 2, std::max(0, w), size.height());
    }
}

void DraggableHomeBar::follow(bool collapsed)
{
    ++rebuilds_;
    if (leading_)
        leading_->setVisible(collapsed);
    // Starting from the present opacity avoids a jump when the flag flips during a fade: turned
    // back at 0.3, the title fades from 0.3 to 0, again over the full duration.
    fadeFrom_ = titleOpacity_;
    fadeTo_ = collapsed ? 1 : 0;
    fadeStartMs_ = Clock::current().nowMs();
    stepFade();
}

void DraggableHomeBar::stepFade()
{
    const qint64 elapsed = Clock::current().nowMs() - fadeStartMs_;
    const double t = std::min(1.0, double(elapsed) / double(fadeDuration.count()));
    setTitleOpacity(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t >= 1) {
        fade_.cancel();
        return;
    }
    // The last frame falls on the end of the fade.
    const auto next = std::min<qint64>(kFadeFrame.count(), fadeDuration.count() - elapsed);
    // Time is left whenever t < 1, so the delay is at least 1 ms; 96 ms into the fade it is 4 ms.
    fade_ = Clock::current().singleShot(std::chrono::milliseconds(next), [this] { stepFade(); });
}

void DraggableHomeBar::setTitleOpacity(double opacity)
{
    titleOpacity_ = opacity;
    if (titleEffect_)
        titleEffect_->setOpacity(opacity);
}

} // namespace tavrin
