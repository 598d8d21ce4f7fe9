/*
 * Draws a three-quarter arc that an endless animation turns while the widget is shown. Each tick
 * only asks for a repaint, and painting reads the angle from the animation, so no second copy of
 * it can drift.
 */
#include "app/modules/home/widgets/standard_shell/shell_spinner.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

ShellSpinner::ShellSpinner(int side, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shellSpinner"));
    setFixedSize(side, side);
    turn_.setStartValue(0.0);
    turn_.setEndValue(360.0);
    turn_.setDuration(900);
    // Repeats until stopped; 360 and 0 degrees look the same, so the restart does not jump.
    turn_.setLoopCount(-1);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ShellSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ColorSchemeExtension::primaryColor(this), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The inset of 2 leaves room for half the pen's width, 1.25, so the stroke is not clipped.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Sixteenths of a degree, negated to turn clockwise: 90 degrees gives -1440.
    const int start = int(-turn_.currentValue().toDouble() * 16);
    painter.drawArc(box, start, 270 * 16);
}

void ShellSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    turn_.start();
}

void ShellSpinner::hideEvent(QHideEvent *event)
{
    turn_.stop();
    QWidget::hideEvent(event);
}

QWidget *centredSpinner(QWidget *parent, int side)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new ShellSpinner(side, box), 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

} // namespace tavrin
