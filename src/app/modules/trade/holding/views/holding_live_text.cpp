#include "app/modules/trade/holding/views/holding_live_text.h"

#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// The chip's padding and corner, as the cards' chips have always had.
constexpr int chipPadX = 6;
constexpr int chipPadY = 2;
constexpr qreal chipRadius = 6;

} // namespace

HoldingLiveText::HoldingLiveText(const TextStyle &style, QWidget *parent) : QWidget(parent)
{
    applyTextStyle(*this, style);
    // The line fills its box with the card's surface itself, so nothing
    // beneath it repaints with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fit(true);
}

void HoldingLiveText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    textWidth_.reset();
    fit(false);
    update();
}

void HoldingLiveText::setChip(std::optional<QColor> fill, const QColor &ink)
{
    const bool wasChip = chip_;
    chip_ = true;
    fill_ = fill;
    ink_ = ink;
    fit(!wasChip);
    update();
}

QSize HoldingLiveText::boxOf(int lineWidth) const
{
    const QSize line(lineWidth, lineHeight_);
    return chip_ ? line + QSize(2 * chipPadX, 2 * chipPadY) : line;
}

QSize HoldingLiveText::textBox() const
{
    if (!textWidth_)
        textWidth_ = int(std::ceil(shapedLineWidth(text_, font())));
    return boxOf(*textWidth_);
}

void HoldingLiveText::fit(bool anew)
{
    if (anew) {
        const QFontMetricsF metrics(font());
        lineHeight_ = int(std::ceil(metrics.height()));
        widestDigit_ = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit_))
                widestDigit_ = QChar(digit);
        textWidth_.reset();
    }
    // The box takes every digit as the widest one: a price moving through
    // numbers of the same length then always fits, where digits of their
    // own widths would widen the box now and then and lay the card out.
    // Those texts repeat from card to card, so they are shaped once; the
    // text itself only when it is painted.
    QString widest = text_;
    for (QChar &each : widest)
        if (each.isDigit())
            each = widestDigit_;
    const QSize wanted = boxOf(int(std::ceil(shapedLineWidth(widest, font()))));
    takeHint(anew ? wanted : QSize(std::max(wanted.width(), hint_.width()), wanted.height()));
}

void HoldingLiveText::takeHint(QSize next)
{
    if (next == hint_)
        return;
    hint_ = next;
    updateGeometry();
}

void HoldingLiveText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit(true);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void HoldingLiveText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
    if (text_.isEmpty())
        return;
    const QSize own = textBox();
    // A text whose own glyphs outrun the widest digits' box (a kerned pair)
    // widens the box for the next frame.
    if (own.width() > hint_.width())
        takeHint(QSize(own.width(), hint_.height()));
    painter.setFont(font());
    if (chip_) {
        const QRect box(width() - own.width(), (height() - own.height()) / 2, own.width(), own.height());
        if (fill_ && fill_->alpha() > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(*fill_);
            painter.drawRoundedRect(QRectF(box), chipRadius, chipRadius);
        }
        painter.setPen(ink_);
        drawShapedLineAt(painter, QPointF(box.left() + chipPadX, box.top() + chipPadY), text_);
        return;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    drawShapedLineAt(painter, QPointF(width() - own.width(), (height() - lineHeight_) / 2.0), text_);
}

} // namespace tavrin
