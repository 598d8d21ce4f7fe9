/*
 * Paints the cards for macro and earnings releases, and holds the two row widgets that show one
 * card each. CalendarCardLook::of() first gathers colours, font, direction, texts and the fallback
 * icon from a widget on the UI thread; the two paint functions then work from that look and a row
 * alone, without touching a widget. Their boxes are worked out from the card's edges inwards, and
 * text() does the eliding and aligning, with a store of laid out lines per thread. Logos take a
 * separate path: calendarLogo() returns what the loader has cached or starts a load, and the
 * finished load asks the view to paint again.
 */
#include "app/modules/market/stock/financial_calendar/views/calendar_event_painter.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <cmath>

namespace tavrin {

namespace {

// The half pixel inset keeps a pen of width 1 inside the box and on whole pixels. The pen and
// brush stay set on the painter afterwards, so callers wrap their work in save() and restore().
void cardBox(QPainter &painter, const QRectF &box, const QPen &pen, const QColor &fill, double radius)
{
    drawBandedRoundedRect(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), radius, fill, pen);
    painter.setPen(pen);
    painter.setBrush(fill);
}

void roundBox(QPainter &painter, const QRectF &box, const QColor &fill, double radius)
{
    drawBandedRoundedRect(painter, box, radius, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
}

// A label over a value in a tinted box.
void metricBox(QPainter &painter, const QRectF &box, const QString &label, const QString &value,
               const QColor &valueColour, const CalendarCardLook &look)
{
    // With a box 40 high, 32 remain inside the margins: 14.4 for the label and 17.6 for the value.
    roundBox(painter, box, CalendarEventPainter::faded(look.surfaceVariant, 0.5), 10);
    const QRectF inner = box.adjusted(10, 4, -10, -4);
    CalendarEventPainter::text(painter, QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.45), label,
                               look.fontOf(10, 500), look.onSurfaceVariant);
    CalendarEventPainter::text(painter,
                               QRectF(inner.left(), inner.top() + inner.height() * 0.45, inner.width(), inner.height() * 0.55),
                               value, look.fontOf(13, 800), valueColour);
}

// The counterpart of CalendarEventPainter::toneColour() that reads the look instead of a widget,
// so it can run on a worker. Normal is handled first because calendarToneRgb() gives a transparent
// colour for it.
QColor toneColourOf(std::optional<CalendarTone> tone, const CalendarCardLook &look)
{
    if (!tone || *tone == CalendarTone::normal)
        return look.onSurface;
    return QColor::fromRgba(calendarToneRgb(*tone));
}

// The candlestick's side in a card's logo badge.
constexpr int candlestickSide = 18;

// The parameters are taken by value because the coroutine outlives the call that started it. The
// view may be destroyed during the wait; the QPointer is then null and nothing is repainted. The
// image itself is not handed over: the next paint fetches it from the loader's cache through
// calendarLogo().
QCoro::Task<void> loadLogo(QPointer<QWidget> view, QUrl url)
{
    co_await NetworkImageLoader::shared().load(std::move(url));
    if (view)
        view->update();
}

} // namespace

// Must run on the UI thread with a non-null widget. The result is a snapshot: after a change of
// theme, font or language a new look has to be taken.
CalendarCardLook CalendarCardLook::of(const QWidget *context)
{
    CalendarCardLook look;
    look.surface = ColorSchemeExtension::surfaceColor(context);
    look.border = CalendarEventPainter::cardBorder(context);
    look.primary = ColorSchemeExtension::primaryColor(context);
    look.onPrimary = ColorSchemeExtension::onPrimaryColor(context);
    look.onSurface = ColorSchemeExtension::onSurfaceColor(context);
    look.onSurfaceVariant = ColorSchemeExtension::onSurfaceVariantColor(context);
    look.surfaceVariant = ColorSchemeExtension::surfaceVariantColor(context);
    look.tertiary = ColorSchemeExtension::tertiaryColor(context);
    look.font = context->font();
    look.direction = context->layoutDirection();
    look.releasedValue = fullDesktopText(QStringLiteral("Released value"));
    look.forecast = keyText(QStringLiteral("marketPage_forecast"));
    look.previous = keyText(QStringLiteral("marketPage_previous"));
    look.revenue = fullDesktopText(QStringLiteral("Revenue"));
    // Drawn here, on the UI thread: an icon is no picture for a worker.
    const qreal ratio = context->devicePixelRatioF();
    // Rendered for the screen's pixel ratio, so at a ratio of 2 the 18 unit side has up to 36
    // pixels. The image keeps that ratio, which lets paintFinancial() read its size in layout
    // units. A QImage, unlike a QPixmap, may be used away from the UI thread.
    look.candlestick = singleScaleBoxIcon(Icon::chartCandlestick, look.primary)
                           .pixmap(QSize(candlestickSide, candlestickSide), ratio)
                           .toImage();
    return look;
}

QFont CalendarCardLook::fontOf(double pixels, int weight) const
{
    QFont sized = font;
    // Fractions are cut off, and the floor of 1 is there because Qt rejects a pixel size of 0 or
    // less.
    sized.setPixelSize(std::max(1, int(pixels)));
    sized.setWeight(QFont::Weight(weight));
    return sized;
}

// Replaces the alpha and does not multiply it: a colour that was already half transparent comes
// out at exactly the given opacity.
QColor CalendarEventPainter::faded(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// The same sizing as CalendarCardLook::fontOf(), for callers that hold a widget and no look.
QFont CalendarEventPainter::font(const QWidget *context, double pixels, int weight)
{
    QFont font = context->font();
    font.setPixelSize(std::max(1, int(pixels)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

void CalendarEventPainter::text(QPainter &painter, const QRectF &box, const QString &value, const QFont &font,
                                const QColor &colour, Qt::Alignment align)
{
    painter.setFont(font);
    painter.setPen(colour);
    // Laid out once per text, font and width: the labels, countries, times
    // and figures come back card after card. One store per thread, for the
    // cards painted on a worker.
    thread_local QHash<QString, QStaticText> laid;
    // Holds what the layout depends on: text, font and width, with a separator so that
    // neighbouring parts do not run together. Colour, height and alignment are left out because
    // they are applied at drawing time. Widths are rounded to one decimal, so 100.01 and 100.04
    // share an entry.
    const QString key = value + QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(box.width(), 'f', 1);
    auto found = laid.find(key);
    if (found == laid.end()) {
        // Bounds the store by emptying it whole. This has to come before the insert, since
        // clearing invalidates iterators and the new line is still needed below.
        if (laid.size() > 4096)
            laid.clear();
        // QStaticText does not elide by itself, so the text is cut to the width before it is laid
        // out.
        QStaticText line(QFontMetricsF(font).elidedText(value, Qt::ElideRight, box.width()));
        // Without this, a name that looks like markup could be read as rich text.
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the font already set on the painter; drawing with another font would force
        // a new layout.
        line.prepare(QTransform(), font);
        found = laid.insert(key, line);
    }
    const QSizeF size = found->size();
    // drawStaticText() takes a point and no alignment, so the position is worked out by hand. In a
    // right-to-left painter left and right change places, as they do in Qt's own text drawing,
    // unless AlignAbsolute is given.
    Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    if (painter.layoutDirection() == Qt::RightToLeft && !(align & Qt::AlignAbsolute)) {
        if (horizontal & Qt::AlignLeft)
            horizontal = Qt::AlignRight;
        else if (horizontal & Qt::AlignRight)
            horizontal = Qt::AlignLeft;
    }
    const double x = horizontal & Qt::AlignHCenter ? box.left() + (box.width() - size.width()) / 2
                     : horizontal & Qt::AlignRight ? box.right() - size.width()
                                                   : box.left();
    const Qt::Alignment vertical = align & Qt::AlignVertical_Mask;
    const double y = vertical & Qt::AlignTop      ? box.top()
                     : vertical & Qt::AlignBottom ? box.bottom() - size.height()
                                                  : box.top() + (box.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), *found);
}

QColor CalendarEventPainter::cardFill(const QWidget *context)
{
    return ColorSchemeExtension::surfaceColor(context);
}

// CalendarCardLook::of() takes its border from here too, so widgets and painted cards share one
// value.
QColor CalendarEventPainter::cardBorder(const QWidget *context)
{
    return CalendarEventPainter::faded(ColorSchemeExtension::outlineVariantColor(context), 0.35);
}

QColor CalendarEventPainter::toneColour(std::optional<CalendarTone> tone, const QWidget *context)
{
    if (!tone || *tone == CalendarTone::normal)
        return ColorSchemeExtension::onSurfaceColor(context);
    return QColor::fromRgba(calendarToneRgb(*tone));
}

QString CalendarEventPainter::capText(const FinancialRow &row)
{
    // The whole phrase is looked up, not just the word, and an empty cap reads "Cap --" because
    // the row already holds the dashes.
    return fullDesktopText(QStringLiteral("Cap ") + row.cap);
}

void CalendarEventPainter::paintEconomic(QPainter &painter, const QRectF &box, const EconomicRow &row,
                                         const CalendarCardLook &look)
{
    // The helpers leave their font, pen and brush on the painter; the restore at the end gives the
    // caller its own state back.
    painter.save();
    // text() reads the direction from the painter, and a painter on an image has no widget to take
    // it from. Only the alignment of texts follows it; the boxes keep their places.
    painter.setLayoutDirection(look.direction);
    painter.setRenderHint(QPainter::Antialiasing);
    cardBox(painter, box, QPen(look.border, 1), look.surface, 16);
    const QRectF inner = box.adjusted(12, 12, -12, -12);
    const QColor primary = look.primary;
    const QColor muted = look.onSurfaceVariant;
    const double pillsHeight = 40;
    // Leaves room for the lower pair of boxes and a gap of 8. A card 138 high has 114 inside its
    // margins, so 66 remain for this part.
    const QRectF top(inner.left(), inner.top(), inner.width(), inner.height() - pillsHeight - 8);
    // The country over the time, in a narrow tinted column.
    const QRectF side(top.left(), top.top(), 72, top.height());
    roundBox(painter, side, CalendarEventPainter::faded(primary, 0.1), 12);
    text(painter, QRectF(side.left() + 4, side.top() + 6, side.width() - 8, side.height() * 0.55), row.country,
         look.fontOf(18, 800), look.onSurface, Qt::AlignCenter);
    text(painter, QRectF(side.left() + 4, side.top() + side.height() * 0.55, side.width() - 8, side.height() * 0.4),
         row.time, look.fontOf(11, 700), muted, Qt::AlignHCenter | Qt::AlignTop);
    // The name with the impact badge at its end.
    const QRectF right(side.right() + 12, top.top(), top.right() - side.right() - 12, top.height());
    const QColor tertiary = look.tertiary;
    const QString label = row.impactLabel();
    const QFont badgeFont = look.fontOf(10, 800);
    const double iconSide = 6;
    // The 20 is made up of 8 before the icons, 2 between icons and label, and 10 after the label.
    // With two icons the label starts at 8 + 2 * 9 + 2 = 28.
    const double badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(label) + row.impactIcons() * (iconSide + 3) + 20;
    const QRectF badge(right.right() - badgeWidth, right.top(), badgeWidth, 22);
    roundBox(painter, badge, CalendarEventPainter::faded(tertiary, 0.14), 11);
    for (int i = 0; i < row.impactIcons(); ++i)
        roundBox(painter, QRectF(badge.left() + 8 + i * (iconSide + 3), badge.center().y() - iconSide / 2, iconSide, iconSide),
                 tertiary, 3);
    text(painter, QRectF(badge.left() + 8 + row.impactIcons() * (iconSide + 3) + 2, badge.top(), badgeWidth, badge.height()),
         label, badgeFont, tertiary);
    // Ends 8 before the badge, so a long name is cut with an ellipsis and does not run under it.
    text(painter, QRectF(right.left(), right.top(), right.width() - badgeWidth - 8, 22), row.name, look.fontOf(14, 700),
         look.onSurface);
    text(painter, QRectF(right.left(), right.top() + 26, right.width(), 16), look.releasedValue,
         look.fontOf(11, 500), muted);
    // Gets what is left below the caption: 66 - 42 = 24 in a card 138 high. The tone comes from
    // the row's text, where an empty value is already "--" and so keeps the normal colour.
    text(painter, QRectF(right.left(), right.top() + 42, right.width(), right.height() - 42), row.value,
         look.fontOf(20, 900), toneColourOf(releasedValueTone(row.value), look));
    // Forecast and previous, side by side.
    const double half = (inner.width() - 8) / 2;
    // Measured from the bottom edge with the same height that was set aside above, so the two
    // parts keep their gap in both card heights.
    const double pillsTop = inner.bottom() - pillsHeight;
    const QColor strong = look.onSurface;
    metricBox(painter, QRectF(inner.left(), pillsTop, half, pillsHeight), look.forecast,
              row.forecast, strong, look);
    metricBox(painter, QRectF(inner.left() + half + 8, pillsTop, half, pillsHeight),
              look.previous, row.previous, strong, look);
    painter.restore();
}

// Takes the cap text and logo ready made, as both come from lookups that calendarLogo() and
// capText() do beforehand. The logo may be null.
void CalendarEventPainter::paintFinancial(QPainter &painter, const QRectF &box, const FinancialRow &row,
                                          const QString &cap, const QImage &logo, const CalendarCardLook &look)
{
    painter.save();
    painter.setLayoutDirection(look.direction);
    painter.setRenderHint(QPainter::Antialiasing);
    cardBox(painter, box, QPen(look.border, 1), look.surface, 16);
    const QRectF inner = box.adjusted(12, 12, -12, -12);
    const QColor primary = look.primary;
    const QColor muted = look.onSurfaceVariant;
    // The logo badge: the image, else the candlestick icon.
    const QRectF badge(inner.left(), inner.top(), 40, 40);
    roundBox(painter, badge, CalendarEventPainter::faded(primary, 0.12), 10);
    if (!logo.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(badge, 10, 10);
        // A save of its own, so that the rounded clip ends with the logo and does not cut the
        // texts that follow.
        painter.save();
        painter.setClipPath(clip);
        // Fills the badge and keeps the proportions: a 100 by 50 logo becomes 80 by 40, and the
        // clip takes 20 off each side.
        const QSizeF scaled = QSizeF(logo.size()).scaled(badge.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(badge.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), logo);
        painter.restore();
    } else {
        // As an icon paints: its picture at its own size, centred.
        const QSizeF icon = look.candlestick.deviceIndependentSize();
        painter.drawImage(QRectF(badge.center() - QPointF(icon.width() / 2, icon.height() / 2), icon), look.candlestick);
    }
    const QFont capFont = look.fontOf(11, 700);
    // The text plus 10 of padding on both sides, but at most 40 % of the inner width, so a long
    // cap leaves room for the name. In a card 280 wide the limit is 256 * 0.4 = 102.4.
    const double capWidth = std::min(inner.width() * 0.4, QFontMetricsF(capFont).horizontalAdvance(cap) + 20);
    // The offset of 9 centres the pill on the badge: (40 - 22) / 2.
    const QRectF capPill(inner.right() - capWidth, inner.top() + 9, capWidth, 22);
    roundBox(painter, capPill, CalendarEventPainter::faded(primary, 0.1), 11);
    text(painter, capPill.adjusted(10, 0, -10, 0), cap, capFont, primary, Qt::AlignCenter);
    // The 18 is a gap of 10 after the badge and 8 before the pill.
    const QRectF names(badge.right() + 10, inner.top(), capPill.left() - badge.right() - 18, 40);
    text(painter, QRectF(names.left(), names.top(), names.width(), 22), row.name, look.fontOf(14, 700),
         look.onSurface);
    text(painter, QRectF(names.left(), names.top() + 22, names.width(), 18), row.ticker, look.fontOf(11, 500), muted);
    // EPS and revenue with their previous figures.
    const double top = inner.top() + 50;
    const double half = (inner.width() - 8) / 2;
    // The left half holds the label over the current figure, the right half the previous one,
    // aligned to the far edge. Only the current figure takes the tone.
    const auto panel = [&](const QRectF &area, const QString &label, const QString &value,
                           std::optional<CalendarTone> tone, const QString &previous) {
        roundBox(painter, area, CalendarEventPainter::faded(look.surfaceVariant, 0.5), 10);
        const QRectF in = area.adjusted(10, 6, -10, -6);
        text(painter, QRectF(in.left(), in.top(), in.width() * 0.5, 16), label, look.fontOf(10, 600), muted);
        text(painter, QRectF(in.left(), in.top() + 16, in.width() * 0.5, in.height() - 16), value, look.fontOf(15, 800),
             toneColourOf(tone, look));
        const QRectF later(in.left() + in.width() * 0.5, in.top(), in.width() * 0.5, in.height());
        text(painter, QRectF(later.left(), later.top(), later.width(), 16), look.previous,
             look.fontOf(10, 500), muted, Qt::AlignRight | Qt::AlignVCenter);
        text(painter, QRectF(later.left(), later.top() + 16, later.width(), later.height() - 16), previous,
             look.fontOf(12, 700), look.onSurface, Qt::AlignRight | Qt::AlignVCenter);
    };
    // The panels take what remains under the header: 128 - 24 - 50 = 54 in the lower card, 62 in
    // the one 136 high.
    const double height = inner.bottom() - top;
    panel(QRectF(inner.left(), top, half, height), QStringLiteral("EPS"), row.eps, row.epsTone, row.previousEps);
    panel(QRectF(inner.left() + half + 8, top, half, height), look.revenue, row.revenue,
          row.revenueTone, row.previousRevenue);
    painter.restore();
}

// Call this on the UI thread only: the set of asked addresses has no lock, and the view is a
// widget. It does not wait, so it can be used inside a paint.
QImage calendarLogo(const QString &address, QWidget *view)
{
    const QUrl url(address);
    if (address.isEmpty() || !NetworkImageLoader::isLoadable(url))
        return {};
    QImage image = NetworkImageLoader::shared().cached(url);
    static QSet<QString> asked;
    if (image.isNull() && !asked.contains(address)) {
        // Asked once per address: a failed image keeps the icon.
        asked.insert(address);
        // The load runs on after this call returns; the caller gets the null image and paints the
        // fallback icon for now.
        startDetached(loadLogo(QPointer<QWidget>(view), url), QStringLiteral("a calendar logo"));
    }
    return image;
}

// The desktop flag only chooses the fixed height; the width is left to the layout, from 280 up.
EconomicItemWidget::EconomicItemWidget(EconomicRow row, bool desktop, QWidget *parent)
    : QWidget(parent), row_(std::move(row))
{
    setObjectName(QStringLiteral("economicItem"));
    setFixedHeight(CalendarEventPainter::economicHeight(desktop));
    setMinimumWidth(280);
}

void EconomicItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The look is taken afresh here, so a change of palette or font shows at the next paint as
    // well.
    CalendarEventPainter::paintEconomic(painter, rect(), row_, CalendarCardLook::of(this));
}

FinancialItemWidget::FinancialItemWidget(FinancialRow row, bool desktop, QWidget *parent)
    : QWidget(parent), row_(std::move(row))
{
    setObjectName(QStringLiteral("financialItem"));
    setFixedHeight(CalendarEventPainter::financialHeight(desktop));
    setMinimumWidth(280);
}

void FinancialItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The first paint of a logo starts its load, and the update() after the load brings the second
    // paint that shows it.
    CalendarEventPainter::paintFinancial(painter, rect(), row_, CalendarEventPainter::capText(row_),
                                         calendarLogo(row_.logo, this), CalendarCardLook::of(this));
}

} // namespace tavrin
