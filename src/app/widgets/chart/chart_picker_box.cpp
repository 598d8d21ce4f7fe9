/*
 * Shows a title, a value and an arrow in one bordered box sized to its texts. The setters store a
 * text and ask for a new size and a repaint; sizeHint and paintEvent then build their fonts
 * through the same fontOfSize, so what was measured is what is drawn. Both add up the same
 * paddings and gaps and have to change together.
 */
#include "app/widgets/chart/chart_picker_box.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr int boxHeight = 26;
constexpr int padding = 8;
constexpr qreal radius = 5;
constexpr int titleSize = 10;
constexpr int valueSize = 11;
constexpr int titleGap = 8;
constexpr int arrowGap = 4;
constexpr int arrowSize = 14;

} // namespace

ChartPickerBox::ChartPickerBox(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A live chart sets its pickers at every refresh: the same text again
// neither asks the layouts above for a new size nor repaints.
void ChartPickerBox::setTitle(QString title)
{
    if (title == title_)
        return;
    title_ = std::move(title);
    updateGeometry();
    update();
}

void ChartPickerBox::setValue(QString value)
{
    if (value == value_)
        return;
    value_ = std::move(value);
    setAccessibleName(title_.isEmpty() ? value_ : title_ + QLatin1Char(' ') + value_);
    updateGeometry();
    update();
}

QFont ChartPickerBox::fontOfSize(int size) const
{
    QFont font = this->font();
    // QFont takes no pixel size below 1, hence the floor. At a text scale of 1.5 the value's 11
    // gives 16.5, which lround makes 17; the box height of 26 does not scale.
    font.setPixelSize(std::max(1, int(std::lround(size * textScaleOf(this)))));
    return font;
}

QSize ChartPickerBox::sizeHint() const
{
    // Without a title the box is 34 wide plus the value's text (2 * 8 + 4 + 14).
    qreal width = 2 * padding + arrowGap + arrowSize + QFontMetricsF(fontOfSize(valueSize)).horizontalAdvance(value_);
    if (!title_.isEmpty())
        width += QFontMetricsF(fontOfSize(titleSize)).horizontalAdvance(title_) + titleGap;
    return {int(std::ceil(width)), boxHeight};
}

void ChartPickerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide is centred on its path, so the half pixel inset keeps the whole border inside
    // the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, FullDesktopPalette::raised(this));
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.drawPath(shape);

    qreal x = padding;
    const QColor muted = FullDesktopPalette::muted(this);
    if (!title_.isEmpty()) {
        painter.setFont(fontOfSize(titleSize));
        painter.setPen(muted);
        const qreal w = QFontMetricsF(painter.font()).horizontalAdvance(title_);
        painter.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title_);
        x += w + titleGap;
    }
    painter.setFont(fontOfSize(valueSize));
    painter.setPen(FullDesktopPalette::text(this));
    // What is left for the value: 86 in an untitled box 120 wide (120 - 8 - 8 - 4 - 14). A long
    // title can use up the room, and the floor of 0 then stops a negative width.
    const qreal valueWidth = std::max<qreal>(0, width() - x - padding - arrowGap - arrowSize);
    painter.drawText(QRectF(x, 0, valueWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(painter.font()).elidedText(value_, Qt::ElideRight, valueWidth));
    const QRectF arrow(width() - padding - arrowSize, (height() - arrowSize) / 2.0, arrowSize, arrowSize);
    paintBoxIcon(painter, arrow, Icon::chartChevronDown, muted);
}

void ChartPickerBox::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrin
