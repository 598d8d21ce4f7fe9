/*
 * Draws and sizes a small shortcut button from a chip description copied at construction. The
 * label is kept untranslated, and refresh() turns it into the shown text and tooltip, at
 * construction and again on a language change. sizeHint() and paintEvent() build on the same
 * padding, glyph and gap constants, so a change to the layout has to be made in both.
 */
#include "app/widgets/chart/financial_indicator_chip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int paddingX = 10;
constexpr int gap = 6;
constexpr int labelSize = 12;

} // namespace

FinancialIndicatorChipButton::FinancialIndicatorChipButton(const FinancialIndicatorChip &chip, QWidget *parent)
    : QAbstractButton(parent), label_(chip.label), details_(chip.details),
      remove_(chip.kind == FinancialIndicatorChip::Kind::remove), color_(chip.color)
{
    setObjectName(QStringLiteral("chart-indicator-shortcut-") + chip.keyPart);
    setCursor(Qt::PointingHandCursor);
    // sizeHint() measures with font() and paintEvent() draws with it, so the size and the painting
    // agree on this one font.
    setFont(labelFont());
    refresh();
}

QFont FinancialIndicatorChipButton::labelFont() const
{
    QFont font(FullDesktopMenuStyle::fontFamily());
    font.setPixelSize(labelSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

void FinancialIndicatorChipButton::refresh()
{
    QString tip = fullDesktopText(remove_ ? QStringLiteral("关闭") : QStringLiteral("添加")) + u' ' +
                  fullDesktopText(label_);
    // The details follow on a second line as given; only the verb and the label go through the
    // translation.
    if (!details_.isEmpty())
        tip += u'\n' + details_;
    setToolTip(tip);
    setText(fullDesktopText(label_));
    updateGeometry();
    update();
}

void FinancialIndicatorChipButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QSize FinancialIndicatorChipButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A label 40 px wide gives 10 + 13 + 6 + 40 + 10 = 79 px, at the fixed height of 34.
    return {paddingX + glyphSize + gap + metrics.horizontalAdvance(text()) + paddingX, minimumHeight};
}

void FinancialIndicatorChipButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    // A chip without its own colour falls back to the palette's blue. The tint shows only on a
    // remove chip, in the cross and, at a tenth of full opacity, in the background.
    const QColor tint = color_ ? QColor::fromRgba(*color_) : FullDesktopPalette::blue(this);
    const QColor foreground = remove_ ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this);
    const QColor glyphInk = remove_ ? tint : foreground;
    if (remove_) {
        QColor background = tint;
        background.setAlphaF(0.1f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, background);
    }
    const QRectF glyph(paddingX, (height() - glyphSize) / 2.0, glyphSize, glyphSize);
    paintBoxIcon(painter, glyph, remove_ ? Icon::chartCross : Icon::chartPlus, glyphInk);
    painter.setPen(foreground);
    painter.setFont(font());
    // The inverse of sizeHint(): at 79 px the text starts at x = 29 and has 79 - 20 - 13 - 6 = 40
    // px, just the label's width.
    const QRect textBox(paddingX + glyphSize + gap, 0, width() - paddingX * 2 - glyphSize - gap, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace tavrin
