#include "app/modules/settings/editors/views/selection_indicator.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

SelectionIndicator::SelectionIndicator(bool selected, QWidget *parent)
    : QWidget(parent), selected_(selected), level_(selected ? 1.0 : 0.0)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fade_.onStep([this](double value) {
        level_ = value;
        update();
    });
}

void SelectionIndicator::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    fade_.start(level_, selected ? 1.0 : 0.0);
}

void SelectionIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor ring = ColorSchemeExtension::outlineColor(this);
    ring.setAlphaF(0.45 * (1 - level_));
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    if (level_ <= 0)
        return;
    painter.setOpacity(level_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::primaryColor(this));
    painter.drawEllipse(circle);
    QPainterPath check;
    check.moveTo(side * 0.30, side * 0.52);
    check.lineTo(side * 0.44, side * 0.66);
    check.lineTo(side * 0.71, side * 0.37);
    painter.strokePath(check, QPen(ColorSchemeExtension::onPrimaryColor(this), 2, Qt::SolidLine, Qt::RoundCap,
                                   Qt::RoundJoin));
}

} // namespace tavrin
