/*
 * Draws a clickable stop value as right-aligned, underlined text, and shows a translated prompt in
 * place of a lone dash. text_ keeps the raw value, and shownText() derives from it what is
 * painted, measured and put in the tooltip.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/editable_stop_value.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// The text keeps this much room at either side, inside the hover fill.
constexpr int sidePadding = 2;

} // namespace

EditableStopValue::EditableStopValue(QString text, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), text_(std::move(text))
{
    setCursor(Qt::PointingHandCursor);
    setFont(chromeFont(10));
    // An empty function is not connected, as calling one would throw.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    setToolTip(shownText());
}

void EditableStopValue::setValue(QString text)
{
    // Set again with every live price of its row: only a change repaints.
    if (text == text_)
        return;
    text_ = std::move(text);
    setToolTip(shownText());
    update();
}

bool EditableStopValue::offersSetting() const
{
    return text_ == QStringLiteral("—");
}

QString EditableStopValue::shownText() const
{
    return offersSetting() ? fullDesktopText(QStringLiteral("设置")) : text_;
}

int EditableStopValue::shownAdvance() const
{
    const QString shown = shownText();
    // The cache is keyed by the shown text, not text_, so a change of language is measured anew as
    // well.
    if (!measured_ || measured_->text != shown || measured_->font != font()) {
        ++measurements_;
        measured_ = Measured{shown, font(), QFontMetrics(font()).horizontalAdvance(shown)};
    }
    return measured_->advance;
}

QSize EditableStopValue::sizeHint() const
{
    // An advance of 40 asks for 45 pixels; painting then has 41 for the text, one to spare before
    // it would be elided.
    return QSize(shownAdvance() + 2 * sidePadding + 1, QFontMetrics(font()).height() + 4);
}

QSize EditableStopValue::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for the ellipsis alone, so a narrow layout can shrink the value and paintEvent() elides
    // it.
    return QSize(metrics.horizontalAdvance(QStringLiteral("\u2026")) + 2 * sidePadding, metrics.height() + 4);
}

void EditableStopValue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()), 3, 3);
        painter.fillPath(hover, TradeDeskPalette::selectedTab(this));
    }
    const QFontMetrics metrics(font());
    const QString shown = metrics.elidedText(shownText(), Qt::ElideRight, width() - 2 * sidePadding);
    const int textWidth = metrics.horizontalAdvance(shown);
    const QRect box = rect().adjusted(sidePadding, 0, -sidePadding, 0);
    painter.setPen(offersSetting() ? TradeDeskPalette::accent(this) : TradeDeskPalette::text(this));
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, shown);
    // The first term is the baseline of the centred text, and the line runs two pixels below it:
    // height 20, ascent 10 and descent 4 give 13 + 2 = 15.
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2 + 2;
    painter.setPen(QPen(offersSetting() ? TradeDeskPalette::accent(this) : TradeDeskPalette::muted(this), 1,
                        offersSetting() ? Qt::SolidLine : Qt::DotLine));
    painter.drawLine(box.right() - textWidth, baseline, box.right(), baseline);
}

void EditableStopValue::changeEvent(QEvent *event)
{
    // The tooltip is a stored string and has to be set again, while painting translates afresh
    // each time.
    if (event->type() == QEvent::LanguageChange)
        setToolTip(shownText());
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
