/*
 * Covers a scroll area's viewport with an overlay that repaints whenever the horizontal scroll
 * bar's value or range changes. An event filter on the viewport keeps the overlay as large as the
 * viewport and above its siblings, while painting asks the scroll bar which ends are cut and draws
 * a gradient only there.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/strip_edge_fade.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {

StripEdgeFade::StripEdgeFade(QScrollArea *area, std::function<QColor()> ground)
    : QWidget(area->viewport()), area_(area), ground_(std::move(ground))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A child widget is not told when its parent resizes or gains another child, so both are
    // caught on the viewport itself.
    area->viewport()->installEventFilter(this);
    QScrollBar *bar = area->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
    follow();
}

bool StripEdgeFade::cutsLeft() const { return area_->horizontalScrollBar()->value() > 0; }

bool StripEdgeFade::cutsRight() const
{
    const QScrollBar *bar = area_->horizontalScrollBar();
    return bar->value() < bar->maximum();
}

bool StripEdgeFade::eventFilter(QObject *watched, QEvent *event)
{
    // The strip is the viewport's other child: the fade stays over it.
    if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
        follow();
    return QWidget::eventFilter(watched, event);
}

void StripEdgeFade::follow()
{
    setGeometry(area_->viewport()->rect());
    raise();
}

void StripEdgeFade::paintEvent(QPaintEvent *)
{
    const bool left = cutsLeft();
    const bool right = cutsRight();
    if (!left && !right)
        return;
    QPainter painter(this);
    const QColor solid = ground_();
    // Clear keeps the ground's red, green and blue, so the blend changes in opacity and not in
    // hue.
    QColor clear = solid;
    clear.setAlpha(0);
    // The last few pixels are the ground itself: the edge shows no ink.
    constexpr int solidEdge = 4;
    // Swapping the two ends mirrors the gradient: fade(28, 0) fills x 0 to 27, and on a strip 300
    // wide fade(272, 300) fills x 272 to 299.
    const auto fade = [&](int from, int to) {
        QLinearGradient gradient(from, 0, to, 0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1.0 - double(solidEdge) / fadeWidth, solid);
        gradient.setColorAt(1, solid);
        painter.fillRect(QRect(std::min(from, to), 0, fadeWidth, height()), gradient);
    };
    if (left)
        fade(fadeWidth, 0);
    if (right)
        fade(width() - fadeWidth, width());
}

} // namespace tavrin
