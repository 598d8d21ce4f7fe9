#include "app/modules/home/widgets/bars/bottom_bar_quote_item.h"

#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/layout/row_text_space.h"
#include "app/widgets/theme/text_scale.h"
#include "theme/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int bottomBarFontSize = 12;

NumberRollOptions bottomBarRollOptions()
{
    return {.translate = false, .duration = std::chrono::milliseconds(240)};
}

} // namespace

BottomBarQuoteItem::BottomBarQuoteItem(QWidget *parent)
    : QWidget(parent), price_(QString(), bottomBarRollOptions()), percent_(QString(), bottomBarRollOptions())
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    // The numbers' rooms are laid out as one-line number widgets of their
    // texts' widths would be: never narrower than nothing, free to grow.
    priceNumber_.space = new RowTextSpace(0);
    percentNumber_.space = new RowTextSpace(0);
    row->addWidget(label_);
    row->addItem(priceNumber_.space);
    row->addItem(percentNumber_.space);
    // A roll's frame repaints the digits it turned.
    for (const auto &[roll, number] : {std::pair{&price_, &priceNumber_}, std::pair{&percent_, &percentNumber_}}) {
        roll->onTurn([this, roll, number](const QString &before, const QString &after) {
            update(roll->changedArea(boxOf(*number), *number->line, numberAlignment(), before, after));
        });
        roll->onRepaint([this, number] { update(boxOf(*number)); });
    }
    restyle();
}

BottomBarQuoteItem::~BottomBarQuoteItem() = default;

void BottomBarQuoteItem::setQuote(const BottomBarQuote &quote, bool first)
{
    // The bar hands every item its quote on each tick of any of them: the
    // item repaints only what changed, a number only its turned digits.
    const bool placeChanged = first != first_;
    quote_ = quote;
    first_ = first;
    label_->setText(quote.name.value_or(quote.ticker));
    // The change keeps rolling from the value on screen in its new colour.
    if (const QColor ink = FullDesktopBottomStatusBar::percentColor(quote_.isUp, this); ink != percentInk_) {
        percentInk_ = ink;
        update(percentBox());
    }
    price_.setValue(quote.price, quote.ticker);
    percent_.setValue(quote.percent, quote.ticker);
    fitNumbers();
    refreshAccessibleName();
    if (placeChanged)
        update();
}

void BottomBarQuoteItem::restyle()
{
    const double scale = textScaleOf(this);
    QFont font = label_->font();
    font.setPixelSize(qRound(bottomBarFontSize * scale));
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(FullDesktopPalette::muted(this).name(QColor::HexArgb)));
    QFont numbers = font;
    numbers.setWeight(QFont::DemiBold);
    setNumberFont(priceNumber_, numbers);
    TextStyle change;
    change.fontFamily = numbers.family();
    change.fontWeight = 600;
    change.fontSize = qRound(bottomBarFontSize * scale);
    setNumberFont(percentNumber_, change.toFont());
    percentInk_ = FullDesktopBottomStatusBar::percentColor(quote_.isUp, this);
    // The item fills itself with the bar's ground when that is opaque: said
    // to the paint system, a roll's frame paints neither the strip nor the
    // bar beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::canvas(this).alpha() == 255);
    fitNumbers();
    update();
}

void BottomBarQuoteItem::setNumberFont(Number &number, const QFont &font)
{
    if (number.line && number.line->font() == font)
        return;
    number.line.emplace(font);
    number.lineHeight = int(std::ceil(QFontMetricsF(font).height()));
    number.measured.reset();
}

void BottomBarQuoteItem::fitNumbers()
{
    // Each room is as wide as its text; a new width lays the item out again.
    bool resized = false;
    // Every item is handed its quote on each tick of any of them: a text
    // measured last in the same font is not measured again.
    for (const auto &[roll, number] : {std::pair{&price_, &priceNumber_}, std::pair{&percent_, &percentNumber_}}) {
        if (number->measured == roll->text())
            continue;
        number->measured = roll->text();
        const QSize need(int(std::ceil(number->line->width(roll->text()))), number->lineHeight);
        if (number->space->need() != need) {
            number->space->setNeed(need);
            resized = true;
        }
    }
    if (!resized)
        return;
    layout()->invalidate();
    updateGeometry();
    update();
}

QRect BottomBarQuoteItem::boxOf(const Number &number) const
{
    // Where a one-line number widget of the line's height would lie in the
    // room: centred, no taller than the room.
    const QRect room = number.space->geometry();
    const int height = std::min(room.height(), number.lineHeight);
    return QRect(room.left(), room.top() + (room.height() - height) / 2, room.width(), height);
}

QRect BottomBarQuoteItem::priceBox() const { return boxOf(priceNumber_); }

QRect BottomBarQuoteItem::percentBox() const { return boxOf(percentNumber_); }

Qt::Alignment BottomBarQuoteItem::numberAlignment() const
{
    return QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading);
}

NumberRollLook BottomBarQuoteItem::lookOf(const Number &number, const QColor &ink) const
{
    return {.line = *number.line,
            .alignment = numberAlignment(),
            .overflow = TextOverflow::ellipsis,
            .ink = ink,
            .pixelRatio = devicePixelRatioF()};
}

void BottomBarQuoteItem::watchNumbers()
{
    // A hidden item's numbers are not watched: their changes show at once.
    price_.setWatched(isVisible());
    percent_.setWatched(isVisible());
}

void BottomBarQuoteItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchNumbers();
}

void BottomBarQuoteItem::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    watchNumbers();
}

void BottomBarQuoteItem::refreshAccessibleName()
{
    // The numbers at rest, never their counting digits; set again only
    // when it changed, as each setting announces a change.
    if (const QString name = label_->text() + u' ' + price_.text() + u' ' + percent_.text(); name != accessibleName())
        setAccessibleName(name);
}

void BottomBarQuoteItem::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion &dirty = event->region();
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(dirty.boundingRect(), FullDesktopPalette::canvas(this));
    if (!first_) {
        const int inset = height() / 4;
        painter.fillRect(QRect(0, inset, 1, height() - 2 * inset), FullDesktopPalette::line(this));
    }
    // Both numbers may roll in one frame: each draws only its own part of
    // what is repainted, not the span between the two.
    if (const QRect box = priceBox(), part = (dirty & box).boundingRect(); !part.isEmpty())
        price_.paint(painter, box, lookOf(priceNumber_, FullDesktopPalette::text(this)), QRectF(part));
    if (const QRect box = percentBox(), part = (dirty & box).boundingRect(); !part.isEmpty())
        percent_.paint(painter, box, lookOf(percentNumber_, percentInk_), QRectF(part));
}

} // namespace tavrin
