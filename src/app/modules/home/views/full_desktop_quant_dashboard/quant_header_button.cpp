/*
 * Paints a header button by hand: an optional current-tab tint and line, then the icon, then the
 * label. sizeHint() and paintEvent() share the 10 px font and the same horizontal offsets, so they
 * have to be changed together.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_header_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QPainter>

namespace tavrin {

QuantHeaderButton::QuantHeaderButton(const QString &key, const QString &label, Icon glyph, int iconSize,
                                     bool tab, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph), iconSize_(iconSize), tab_(tab)
{
    setObjectName(key);
    // Stored untranslated; measuring and painting each translate it when they run.
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(tab ? 30 : 28);
}

void QuantHeaderButton::setCurrent(bool current)
{
    current_ = current;
    update();
}

// With a 14 px icon and a 40 px label the width is 40 + 14 + 22 = 76. Painting then starts the
// label at 14 + 13 = 27 and gives it 76 - 14 - 15 = 47 px, leaving 7 px to spare.
QSize QuantHeaderButton::sizeHint() const
{
    QFont font = this->font();
    font.setPixelSize(10);
    return {QFontMetrics(font).horizontalAdvance(fullDesktopText(text())) + iconSize_ + 22, height()};
}

void QuantHeaderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = FullDesktopPalette::blue(this);
    if (current_) {
        QColor tint = accent;
        tint.setAlphaF(0.12);
        painter.fillRect(rect(), tint);
        // Drawn over the tint along the bottom edge: rows 28 and 29 of a 30 px tab.
        painter.fillRect(QRect(0, height() - 2, width(), 2), accent);
    }
    QColor ink = current_ ? accent : FullDesktopPalette::text(this);
    // Comes after the current colour is chosen, so a disabled button's label is muted even when it
    // is current.
    if (!isEnabled())
        ink = FullDesktopPalette::muted(this);
    quantDashboardIcon(glyph_, current_ ? accent : ink, iconSize_)
        .paint(&painter, QRect(8, height() / 2 - iconSize_ / 2, iconSize_, iconSize_));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(iconSize_ + 13, 0, width() - iconSize_ - 15, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fullDesktopText(text()));
}

} // namespace tavrin
