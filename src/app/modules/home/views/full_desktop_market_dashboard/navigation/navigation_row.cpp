/*
 * Paints one navigation row from its look and sends left clicks either to the star's action or to
 * the row's. Painting works inwards from both edges: the glyph moves the left bound, while
 * chevron, star and badge move the right one, and the texts are elided to what remains. The star's
 * drawing, clicks and tooltip share starRect(), so they cannot drift apart.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/navigation_row.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QToolTip>

namespace tavrin {

namespace {

constexpr int kSide = 11;
constexpr int kGlyphWidth = 18;
constexpr int kStarWidth = 26;

} // namespace

NavigationRow::NavigationRow(NavigationRowLook look, std::function<void()> onClick, QWidget *parent)
    : QWidget(parent), look_(std::move(look)), onClick_(std::move(onClick))
{
    setFixedHeight(look_.height);
    setCursor(Qt::PointingHandCursor);
}

// The stored function is also the sign that the row has a star: passing an empty one leaves the
// row without it, or takes it away.
void NavigationRow::addStar(std::function<void()> onRemove)
{
    onStar_ = std::move(onRemove);
    update();
}

// A square at the right margin, centred in height: a row 240 wide and 48 high gives x = 240 - 11 -
// 26 = 203 and y = 11, with sides of 26.
QRect NavigationRow::starRect() const
{
    return QRect(width() - kSide - kStarWidth, (height() - kStarWidth) / 2, kStarWidth, kStarWidth);
}

bool NavigationRow::event(QEvent *event)
{
    // Once a row has a star, it answers every tooltip request itself: over the star it shows the
    // text, elsewhere it hides any tooltip still open. Passing starRect() to showText() makes the
    // tooltip vanish when the pointer leaves the star.
    if (event->type() == QEvent::ToolTip && onStar_) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (starRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), fullDesktopText(QStringLiteral("取消收藏")), this, starRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void NavigationRow::click()
{
    if (onClick_)
        onClick_();
}

void NavigationRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // Releasing outside the row therefore cancels the click. The star is tested first because it
    // lies inside the row's own rectangle.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && onStar_ && starRect().contains(at))
        onStar_();
    else if (event->button() == Qt::LeftButton && rect().contains(at))
        click();
    // Still uses the row after the action has run, so an action must not delete the row directly;
    // the navigation panel uses deleteLater() for its old rows.
    QWidget::mouseReleaseEvent(event);
}

void NavigationRow::changeEvent(QEvent *event)
{
    // Colours and translated texts are looked up while painting, so a repaint is all that is
    // needed.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

void NavigationRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (look_.selected)
        painter.fillRect(rect(), FullDesktopPalette::selected(this));
    const QColor accent = TradeDeskPalette::accent(this);
    const QColor muted = TradeDeskPalette::muted(this);
    // Text starts at 11 without a glyph and at 11 + 18 + 8 = 37 with one.
    int left = kSide;
    if (!look_.glyph.isEmpty()) {
        painter.setFont(chromeFont(13));
        painter.setPen(look_.accent ? accent : muted);
        painter.drawText(QRect(left, 0, kGlyphWidth, height()), Qt::AlignCenter, look_.glyph);
        left += kGlyphWidth + 8;
    }
    int right = width() - kSide;
    if (look_.chevron) {
        // An 8 by 8 box that ends at the right bound: in a row 240 wide it spans 221 to 229. The
        // bound then moves to 213, which leaves a gap of 8.
        paintBoxIcon(painter, QRectF(QPointF(right - 4, height() / 2.0) - QPointF(4, 4), QSizeF(8, 8)),
                     Icon::sidebarChevronRight, look_.accent ? accent : muted);
        right -= 16;
    }
    if (onStar_) {
        painter.setFont(chromeFont(14));
        painter.setPen(accent);
        painter.drawText(starRect(), Qt::AlignCenter, QStringLiteral("\u2605"));
        // In a row 240 wide without a chevron the bound goes from 229 to 199, four pixels short of
        // the star at 203.
        right -= kStarWidth + 4;
    }
    // Under a two-line title the badge sits on the lower line, so that it
    // narrows the subtitle and the ticker above keeps the whole width.
    int subtitleRight = right;
    if (!look_.badge.isEmpty()) {
        painter.setFont(chromeFont(9));
        painter.setPen(muted);
        const QString badge = fullDesktopText(look_.badge);
        const int badgeWidth = painter.fontMetrics().horizontalAdvance(badge);
        if (look_.subtitle.isEmpty()) {
            painter.drawText(QRect(right - badgeWidth, 0, badgeWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                             badge);
            right -= badgeWidth + 8;
            subtitleRight = right;
        } else {
            const int half = height() / 2;
            painter.drawText(QRect(right - badgeWidth, half + 2, badgeWidth, half - 2), Qt::AlignTop | Qt::AlignRight,
                             badge);
            subtitleRight = right - badgeWidth - 8;
        }
    }
    const QString title = look_.translateTitle ? fullDesktopText(look_.title) : look_.title;
    const QFont titleFont = chromeFont(look_.titleSize, look_.boldTitle ? QFont::Bold : QFont::Normal);
    painter.setFont(titleFont);
    painter.setPen(look_.mutedTitle ? muted : TradeDeskPalette::text(this));
    // In a very narrow row the bounds can cross; zero keeps the width from going negative.
    const int textWidth = std::max(0, right - left);
    if (look_.subtitle.isEmpty()) {
        painter.drawText(QRect(left, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, textWidth));
    } else {
        // The title sits at the bottom of the upper half and the subtitle at the top of the lower
        // one, so the pair stays together around the middle. At height 40 the title has 0 to 20,
        // and the subtitle starts at 22 with 18 pixels.
        const int half = height() / 2;
        painter.drawText(QRect(left, 0, textWidth, half), Qt::AlignBottom | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, textWidth));
        painter.setFont(chromeFont(look_.height >= 48 ? 9 : 10));
        painter.setPen(muted);
        const int subtitleWidth = std::max(0, subtitleRight - left);
        painter.drawText(QRect(left, half + 2, subtitleWidth, half - 2), Qt::AlignTop | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(look_.subtitle, Qt::ElideRight, subtitleWidth));
    }
    // Drawn last, so that the line also shows over the selection's fill.
    if (look_.rule)
        painter.fillRect(QRect(0, height() - 1, width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
