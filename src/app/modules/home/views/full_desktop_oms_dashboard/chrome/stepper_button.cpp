#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/stepper_button.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kWidth = 26;
constexpr qreal kIcon = 15;

} // namespace

StepperButton::StepperButton(Icon icon, std::function<void()> action, QWidget *parent)
    : QWidget(parent), icon_(icon), action_(std::move(action))
{
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(icon == Icon::minus ? QStringLiteral("\u2212") : QStringLiteral("+"));
}

void StepperButton::click()
{
    if (action_)
        action_();
}

void StepperButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 1, height()), TradeDeskPalette::line(this));
    QPen pen(TradeDeskPalette::muted(this), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre = QRectF(1, 0, width() - 1, height()).center();
    const qreal arm = kIcon * 0.3;
    painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (icon_ == Icon::plus)
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void StepperButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(event);
}

void StepperButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
