/*
 * Paints a narrow cell with a line on its left and a centred icon, and runs one stored action.
 * Mouse releases go through the public click, so a call from code and a press by the user act
 * alike.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/stepper_button.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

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
    // An icon other than stepperMinus is announced as plus.
    setAccessibleName(icon == Icon::stepperMinus ? QStringLiteral("\u2212") : QStringLiteral("+"));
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
    // The icon is centred in the area beside the 1 px line: at width 26 the centre is x = 13.5 and
    // the icon starts at x = 6.
    const QPointF centre = QRectF(1, 0, width() - 1, height()).center();
    paintBoxIcon(painter, QRectF(centre - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon)), icon_,
                 TradeDeskPalette::muted(this));
}

void StepperButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed, even outside it; the position check
    // lets the user cancel by dragging away.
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
