/*
 * Lays out, paints and hit-tests cards inside one widget, and turns input on their controls into
 * calls of the Actions callbacks. A control is named by a Spot, a listing id with a part, and
 * hovered_, pressed_ and focused_ each hold one; paintEvent reads them to choose how a control
 * looks. Input handlers find the Spot with spotAt or neighbour, repaint the old and new places,
 * and end in press. setCards replaces the cards and their id index together, so every lookup by id
 * goes through indexOf and must allow for -1.
 */
#include "app/modules/home/widgets/marketplace/market_card_grid.h"

#include "app/modules/home/widgets/marketplace/market_card_accessible.h"
#include "app/modules/home/widgets/marketplace/market_catalogue_layout.h"
#include "app/modules/home/widgets/marketplace/market_scroll_into_view.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace tavrin {

namespace {

// The keyboard's order within a card. neighbour steps through it with fixed bounds of 0 and 2, and
// the title is left out, so Tab does not stop on it.
constexpr MarketCardPart focusOrder[] = {MarketCardPart::favorite, MarketCardPart::details, MarketCardPart::acquire};

} // namespace

MarketCardGrid::MarketCardGrid(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The grid's height follows from its width, so layouts must ask heightForWidth instead of
    // relying on a fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, move events arrive only while a button is held and hovering would not
    // show.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    installMarketCardAccessibility();
    // Builds look_, which painting, hit-testing and look() dereference without a check, so it has
    // to exist before the constructor ends.
    restyle();
}

MarketCardGrid::~MarketCardGrid() = default;

void MarketCardGrid::restyle()
{
    const bool dark = FullDesktopPalette::isDark(this);
    // styledDark_ starts empty, so the first call sets the sheet whatever the scheme. It is stored
    // before setStyleSheet, so a restyle entered again through changeEvent meanwhile finds the
    // scheme unchanged and does not set the sheet once more.
    if (styledDark_ != dark) {
        styledDark_ = dark;
        setStyleSheet(quantWorkbenchStyleSheet(dark, 11));
    }
    // The old look is destroyed before the new one is built on this widget, so the two never exist
    // side by side.
    look_.reset();
    look_ = std::make_unique<MarketCardLook>(this);
    update();
}

void MarketCardGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A language change matters here because the look carries the button texts and tips.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        restyle();
}

void MarketCardGrid::setCards(QList<MarketModelCard> cards)
{
    const qsizetype before = cards_.size();
    const bool sameCount = cards.size() == before;
    // Compares new with old by position, so this must run before cards_ is replaced. A card that
    // only moved counts as changed in both places.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (i >= before || !cards[i].isSameCard(cards_[i]))
            update(cardRect(i));
    }
    // Places beyond the new end are repainted to clear them: going from 5 cards to 3 updates the
    // places 3 and 4. This relies on cardRect not checking the index against cards_.
    for (qsizetype i = cards.size(); i < before; ++i)
        update(cardRect(i));
    cards_ = std::move(cards);
    indexById_.clear();
    indexById_.reserve(cards_.size());
    // If two cards shared an id, the later index would win.
    for (qsizetype i = 0; i < cards_.size(); ++i)
        indexById_.insert(cards_[i].id(), i);
    // At a given width the height depends on the number of cards alone, so an equal count needs no
    // new layout.
    if (!sameCount)
        updateGeometry();
    if (indexOf(focused_.id) < 0)
        focused_ = {};
    // Sent last, as a listening tool may query the grid at once and must find the new cards, index
    // and focus.
    notifyMarketCardsChanged(this);
}

qsizetype MarketCardGrid::indexOf(const QString &id) const
{
    return indexById_.value(id, -1);
}

QRect MarketCardGrid::cardRect(qsizetype index) const
{
    return MarketCatalogueLayout::cardRect(int(index), width());
}

QRect MarketCardGrid::partRect(const QString &id, MarketCardPart part) const
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return {};
    const QRect card = cardRect(index);
    const QRect box = cards_[index].partRect(part, card.size(), *look_);
    // The card reports the part in its own coordinates, and the offset brings it into the grid's.
    // An empty box is not moved, so it stays recognisably empty.
    return box.isEmpty() ? QRect() : box.translated(card.topLeft());
}

int MarketCardGrid::heightForWidth(int width) const
{
    // Uses the width passed in, not the current one, because layouts try widths before applying
    // them.
    return MarketCatalogueLayout::gridHeight(int(cards_.size()), width);
}

QSize MarketCardGrid::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

void MarketCardGrid::paintEvent(QPaintEvent *event)
{
    if (cards_.isEmpty())
        return;
    const QRect exposed = event->rect();
    const int columns = MarketCatalogueLayout::columns(width());
    const int rowHeight = MarketCatalogueLayout::cardHeight + MarketCatalogueLayout::gap;
    // Row numbers come straight from the exposed area, so the cost follows the visible strip and
    // not the size of the catalogue.
    const qsizetype firstRow = std::max(0, exposed.top() / rowHeight);
    const qsizetype lastRow = exposed.bottom() / rowHeight;
    QPainter painter(this);
    for (qsizetype row = firstRow; row <= lastRow; ++row) {
        for (qsizetype column = 0; column < columns; ++column) {
            const qsizetype index = row * columns + column;
            // Indexes rise row by row, so the first one past the end finishes the painting: with 3
            // columns and 7 cards, row 2 paints index 6 and returns at 7.
            if (index >= cards_.size())
                return;
            const QRect box = cardRect(index);
            if (!box.intersects(exposed))
                continue;
            const MarketModelCard &card = cards_[index];
            const auto on = [&card](const Spot &spot) { return spot.id == card.id() ? spot.part : MarketCardPart::none; };
            // Pressed shows while the pointer stays on the pressed control.
            const MarketCardStates states{on(hovered_), hovered_ == pressed_ ? on(pressed_) : MarketCardPart::none,
                                          hasFocus() ? on(focused_) : MarketCardPart::none};
            painter.save();
            painter.translate(box.topLeft());
            // The painter's origin is now the card's corner, so the exposed area is shifted by the
            // same amount to match.
            card.paint(painter, box.size(), exposed.translated(-box.topLeft()), *look_, states);
            painter.restore();
        }
    }
}

// Finds the cell by division and then asks the card for the part. Over a card's plain area the
// result has an id but the part none; over a gap or past the last card it is empty.
MarketCardGrid::Spot MarketCardGrid::spotAt(QPoint point) const
{
    const int columns = MarketCatalogueLayout::columns(width());
    const int rowHeight = MarketCatalogueLayout::cardHeight + MarketCatalogueLayout::gap;
    const int columnWidth = MarketCatalogueLayout::cardWidth(width()) + MarketCatalogueLayout::gap;
    // Integer division rounds towards zero, so slightly negative points would otherwise fall into
    // the first row or column. The width test prevents a division by zero.
    if (point.x() < 0 || point.y() < 0 || columnWidth <= 0)
        return {};
    // The column is capped, so a point to the right of the last column is tried against that
    // column's card, and the contains test below settles it.
    const qsizetype index = qsizetype(point.y() / rowHeight) * columns + std::min(columns - 1, point.x() / columnWidth);
    if (index >= cards_.size())
        return {};
    const QRect box = cardRect(index);
    if (!box.contains(point))
        return {};
    const MarketModelCard &card = cards_[index];
    return {card.id(), card.partAt(point - box.topLeft(), box.size(), *look_)};
}

void MarketCardGrid::repaintSpot(const Spot &spot)
{
    // Does nothing for an empty Spot or a listing that has left, so callers need not check first.
    const qsizetype index = indexOf(spot.id);
    if (index < 0 || spot.part == MarketCardPart::none)
        return;
    // The focus frame of a title reaches a little past it.
    update(partRect(spot.id, spot.part).adjusted(-3, -3, 3, 3));
}

void MarketCardGrid::setHovered(Spot spot)
{
    // Dropping the id makes all places without a control equal, so moving over plain card areas
    // causes no repaint.
    if (spot.part == MarketCardPart::none)
        spot = {};
    if (spot == hovered_)
        return;
    repaintSpot(hovered_);
    hovered_ = std::move(spot);
    repaintSpot(hovered_);
    if (hovered_.part == MarketCardPart::none)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void MarketCardGrid::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(spotAt(event->position().toPoint()));
}

void MarketCardGrid::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered({});
}

void MarketCardGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const Spot spot = spotAt(event->position().toPoint());
    // Hovering is brought up to date first, since paintEvent shows a control as pressed only while
    // hovered_ equals pressed_.
    setHovered(spot);
    pressed_ = spot.part == MarketCardPart::none ? Spot{} : spot;
    // A pressed button takes the focus, as a push button does; the title is
    // a link and leaves it.
    if (pressed_.part != MarketCardPart::none && pressed_.part != MarketCardPart::model) {
        focused_ = pressed_;
        setFocus(Qt::MouseFocusReason);
    }
    repaintSpot(pressed_);
}

void MarketCardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // pressed_ is cleared before the action runs, so nothing the action does finds a press still
    // pending.
    const Spot pressed = std::exchange(pressed_, Spot{});
    repaintSpot(pressed);
    // Both listing and part must match, so releasing on another control, or after the card moved
    // away, cancels the press.
    if (pressed.part != MarketCardPart::none && spotAt(event->position().toPoint()) == pressed)
        press(pressed.id, pressed.part);
}

// The single way to the callbacks for mouse, keyboard and assistive tools. An unknown listing or
// an unset callback is ignored. keyPressEvent passes focused_.id itself, which setCards may reset
// while the action is running.
void MarketCardGrid::press(const QString &id, MarketCardPart part)
{
    // Copied: the action may hand the grid new cards.
    const QString listing = id;
    const qsizetype index = indexOf(listing);
    if (index < 0)
        return;
    switch (part) {
    case MarketCardPart::favorite:
        if (actions_.toggleFavorite)
            actions_.toggleFavorite(listing);
        return;
    case MarketCardPart::details:
        if (actions_.showDetails)
            actions_.showDetails(listing);
        return;
    case MarketCardPart::acquire:
        if (actions_.acquire)
            actions_.acquire(listing);
        return;
    case MarketCardPart::model:
        if (actions_.openModel && cards_[index].opensModel())
            actions_.openModel(listing);
        return;
    case MarketCardPart::none:
        return;
    }
}

bool MarketCardGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const Spot spot = spotAt(help->pos());
        const qsizetype index = indexOf(spot.id);
        if (spot.part == MarketCardPart::favorite && index >= 0) {
            // The rectangle ties the tip to the button, so it goes away when the pointer leaves
            // it.
            QToolTip::showText(help->globalPos(), cards_[index].favorite() ? look_->unfavoriteTip : look_->favoriteTip, this,
                               partRect(spot.id, spot.part));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// Steps one control on: after the details of card 0 comes its acquire, and after that place
// becomes 3, wraps to 0 and the index moves to card 1. Past either end there is no neighbour.
std::optional<MarketCardGrid::Spot> MarketCardGrid::neighbour(const Spot &from, bool forward) const
{
    qsizetype index = indexOf(from.id);
    int place = -1;
    for (int i = 0; i < 3; ++i) {
        if (focusOrder[i] == from.part)
            place = i;
    }
    // A start that is no known focus stop, such as an empty Spot, enters at the first control
    // going forward or the last going back.
    if (index < 0 || place < 0) {
        if (cards_.isEmpty())
            return std::nullopt;
        return forward ? Spot{cards_.first().id(), focusOrder[0]} : Spot{cards_.last().id(), focusOrder[2]};
    }
    place += forward ? 1 : -1;
    if (place > 2) {
        place = 0;
        ++index;
    } else if (place < 0) {
        place = 2;
        --index;
    }
    if (index < 0 || index >= cards_.size())
        return std::nullopt;
    return Spot{cards_[index].id(), focusOrder[place]};
}

void MarketCardGrid::focusSpot(Spot spot)
{
    // The old place is repainted before focused_ changes, because afterwards it is no longer
    // known.
    repaintSpot(focused_);
    focused_ = std::move(spot);
    repaintSpot(focused_);
    marketScrollIntoView(this, partRect(focused_.id, focused_.part));
    notifyMarketCardFocus(this, focused_.id, focused_.part);
}

std::optional<std::pair<QString, MarketCardPart>> MarketCardGrid::focusedPart() const
{
    // focused_ survives the loss of focus so that it can be restored, hence the separate test of
    // hasFocus.
    if (!hasFocus() || focused_.part == MarketCardPart::none)
        return std::nullopt;
    return std::pair{focused_.id, focused_.part};
}

bool MarketCardGrid::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        if (const std::optional<Spot> spot = neighbour(focused_, next)) {
            focusSpot(*spot);
            return true;
        }
    }
    // Reached when there is no further control in that direction, so Tab leaves the grid for the
    // next widget.
    return QWidget::focusNextPrevChild(next);
}

void MarketCardGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Tab enters at the first control and Shift+Tab at the last. Other reasons, such as the window
    // becoming active again, keep the remembered control if its card is still shown.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason || indexOf(focused_.id) < 0) {
        const bool forward = event->reason() != Qt::BacktabFocusReason;
        // With a mouse click no control is chosen here; mousePressEvent sets the one under the
        // pointer.
        if (const std::optional<Spot> spot = neighbour({}, forward); spot && event->reason() != Qt::MouseFocusReason)
            focusSpot(*spot);
        return;
    }
    repaintSpot(focused_);
}

void MarketCardGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    repaintSpot(focused_);
}

void MarketCardGrid::keyPressEvent(QKeyEvent *event)
{
    const bool pressing = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Repeats from a held key are not presses, so holding Space toggles a favourite once.
    if (pressing && focused_.part != MarketCardPart::none && !event->isAutoRepeat()) {
        press(focused_.id, focused_.part);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrin
