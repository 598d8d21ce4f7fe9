/*
 * Draws a toolbar button as a row of icon, optional label and chevron, measured in sizeHint and
 * painted in paintEvent with the same font and gaps. Compact mode and the language both change the
 * width, so each of them reports new geometry to the layout as well as repainting.
 */
#include "app/modules/home/widgets/workspace/dock_menu_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kHeight = 30;
constexpr int kIcon = 14;
constexpr int kPadding = 9;

} // namespace

DockMenuButton::DockMenuButton(Icon icon, const QString &labelSource, const QString &tooltipSource, bool accent,
                               QWidget *parent)
    : QAbstractButton(parent), icon_(icon), labelSource_(labelSource), tooltipSource_(tooltipSource), accent_(accent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(fullDesktopText(tooltipSource_));
    setFixedHeight(kHeight);
}

QString DockMenuButton::shownLabel() const { return fullDesktopText(labelSource_); }

QFont DockMenuButton::labelFont() const
{
    // The local variable hides the method of the same name, hence the explicit this.
    QFont font = this->font();
    font.setPixelSize(11);
    return font;
}

QSize DockMenuButton::sizeHint() const
{
    // A label 40 px wide gives 9 + 14 + 45 + 2 + 14 + 9 = 93 px, and a compact button 48 px.
    // paintEvent adds up the same parts from the left, so a change to a gap belongs in both.
    const int text = compact_ ? 0 : 5 + QFontMetrics(labelFont()).horizontalAdvance(shownLabel());
    return {kPadding + kIcon + text + 2 + kIcon + kPadding, kHeight};
}

void DockMenuButton::setCompact(bool compact)
{
    // Repeated calls with the same value cause no new layout.
    if (compact == compact_)
        return;
    compact_ = compact;
    updateGeometry();
    update();
}

void DockMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(accent_ ? FullDesktopPalette::selected(this) : FullDesktopPalette::panel(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // Centres the icons: (30 - 14) / 2 = 8 px from the top.
    const double top = (height() - kIcon) / 2.0;
    paintBoxIcon(painter, QRectF(kPadding, top, kIcon, kIcon), icon_,
                   accent_ ? FullDesktopPalette::blue(this) : FullDesktopPalette::muted(this));
    int textEnd = kPadding + kIcon;
    if (!compact_) {
        const QString text = shownLabel();
        painter.setFont(labelFont());
        painter.setPen(FullDesktopPalette::text(this));
        const int textLeft = kPadding + kIcon + 5;
        const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text);
        painter.drawText(QRect(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        textEnd = textLeft + textWidth;
    }
    // The chevron follows the text rather than the right edge: after a 40 px label it starts at 28
    // + 40 + 2 = 70, and without a label at 25.
    paintBoxIcon(painter, QRectF(textEnd + 2, top, kIcon, kIcon), Icon::dockChevronDown,
                   FullDesktopPalette::muted(this));
}

void DockMenuButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setToolTip(fullDesktopText(tooltipSource_));
        // The new label may be wider or narrower, so the layout has to ask for sizeHint again.
        updateGeometry();
    }
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
