/*
 * Draws a toolbar button as a label over a rounded fill whose strength follows a fade between
 * unselected and selected. setSelected changes the state and starts the fade, the fade's steps ask
 * for repaints, and paintEvent reads the fade's value while it runs and the settled state
 * otherwise. The label and its font decide the width, so changing either also asks the layout for
 * a new size.
 */
#include "app/widgets/chart/chart_period_button.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr qreal radius = 9;
constexpr int selectedAlpha = 36;
constexpr int restingTextAlpha = 184;
constexpr int fadeMs = 200;

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

ChartPeriodButton::ChartPeriodButton(QString label, bool arrow, QWidget *parent)
    : QAbstractButton(parent), arrow_(arrow), fade_(std::chrono::milliseconds(fadeMs))
{
    setText(std::move(label));
    setCursor(Qt::PointingHandCursor);
    fade_.onStep([this](double) { update(); });
}

void ChartPeriodButton::setLabel(QString label)
{
    setText(std::move(label));
    setAccessibleName(text());
    updateGeometry();
    update();
}

void ChartPeriodButton::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // A button that is not on screen yet takes its state without a fade.
    if (!isVisible()) {
        fade_.stop();
        update();
        return;
    }
    // A change in the middle of a fade goes on from the strength on screen, so the fill does not
    // jump: deselecting at 0.4 runs from 0.4 to 0 instead of from 1.
    const double from = fade_.isRunning() ? fade_.value() : (selected ? 0.0 : 1.0);
    fade_.start(from, selected ? 1.0 : 0.0);
    update();
}

void ChartPeriodButton::setLabelFont(const QFont &font)
{
    font_ = font;
    updateGeometry();
    update();
}

QSize ChartPeriodButton::sizeHint() const
{
    qreal width = QFontMetricsF(font_).horizontalAdvance(text()) + 2 * padding;
    if (arrow_)
        width += arrowGap + arrowSize;
    return {int(std::ceil(width)), lineHeight};
}

void ChartPeriodButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const qreal fill = fade_.isRunning() ? fade_.value() : (selected_ ? 1.0 : 0.0);
    if (fill > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        // Half way through a fade this gives an alpha of 18 (36 * 0.5), while the text below has
        // already changed colour, as it follows selected_ and not the fade.
        painter.fillPath(shape, withAlpha(primary, int(std::lround(selectedAlpha * fill))));
    }
    const QColor ink = selected_ ? primary : withAlpha(ColorSchemeExtension::onSurfaceColor(this), restingTextAlpha);
    painter.setFont(font_);
    painter.setPen(ink);
    QRectF label = QRectF(rect()).adjusted(padding, 0, -padding, 0);
    if (arrow_)
        label.setRight(label.right() - arrowGap - arrowSize);
    // The half pixel of slack keeps rounding from eliding a label that just fits.
    painter.drawText(label, Qt::AlignCenter,
                     QFontMetricsF(font_).elidedText(text(), Qt::ElideRight, label.width() + 0.5));
    if (arrow_) {
        const QRectF box(label.right() + arrowGap, (height() - arrowSize) / 2.0, arrowSize, arrowSize);
        paintBoxIcon(painter, box, Icon::chartChevronDown, ink);
    }
}

} // namespace tavrin
