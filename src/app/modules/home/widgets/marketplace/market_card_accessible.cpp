/*
 * Builds a three-level accessibility tree, grid, card, button, over a widget that has no child
 * widgets for its cards. Qt asks gridFactory for the grid's interface, which makes card interfaces
 * on demand, and those make their buttons the same way. Nodes hold a listing id instead of an
 * index and ask the grid for current data on each call, so they stay right when cards move.
 * Presses travel back through MarketCardGrid::press, while the two notify functions send change
 * and focus events outward. Parents own their children through KeptChildren, so a child's raw
 * parent pointer holds as long as the child does.
 */
#include "app/modules/home/widgets/marketplace/market_card_accessible.h"

#include "app/modules/home/widgets/marketplace/market_card_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace tavrin {

namespace {

// The position here is the child index of a button within its card. The count of 3 is repeated in
// childCount, focusChild and notifyMarketCardFocus, so a change of length has to reach those as
// well.
constexpr MarketCardPart buttons[] = {MarketCardPart::favorite, MarketCardPart::details, MarketCardPart::acquire};

// An empty box stays an empty QRect instead of gaining a screen position, so a control that a card
// lacks has no place on screen and contains no point.
QRect onScreen(const MarketCardGrid *grid, const QRect &box)
{
    return box.isEmpty() ? QRect() : QRect(grid->mapToGlobal(box.topLeft()), box.size());
}

// Virtual children keep their ids with the interface that made them and
// give them back as it goes, as Qt's own item views do.
class KeptChildren {
public:
    ~KeptChildren()
    {
        for (QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
    }
    // Returns the same interface for the same key for as long as it is registered, which lets
    // callers compare children by pointer. The id is looked up again each time because Qt can drop
    // an interface on its own; then a new one is made and its id replaces the old entry.
    template <typename Make>
    QAccessibleInterface *find(const QString &key, Make make)
    {
        if (const auto kept = ids_.constFind(key); kept != ids_.cend()) {
            if (QAccessibleInterface *found = QAccessible::accessibleInterface(kept.value()))
                return found;
        }
        QAccessibleInterface *made = make();
        ids_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    QHash<QString, QAccessible::Id> ids_;
};

// One painted button of a card. It has no QObject behind it, so it finds its window through the
// grid and is valid only while the grid lives and still shows the listing.
class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ButtonAccessible(MarketCardGrid *grid, QAccessibleInterface *card, QString id, MarketCardPart part)
        : grid_(grid), card_(card), id_(std::move(id)), part_(part)
    {
    }

    bool isValid() const override { return grid_ && grid_->indexOf(id_) >= 0; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return card_; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        // The favourite's name tells what a press would do, so it changes with the card's state:
        // the unfavourite tip on a favourite, the favourite tip otherwise.
        const MarketCardLook &look = grid_->look();
        switch (part_) {
        case MarketCardPart::favorite:
            return grid_->cards().at(grid_->indexOf(id_)).favorite() ? look.unfavoriteTip : look.favoriteTip;
        case MarketCardPart::details:
            return look.detailsText;
        case MarketCardPart::acquire:
            return look.acquireText;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return isValid() ? onScreen(grid_, grid_->partRect(id_, part_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        // focusedPart is empty while the grid itself lacks the keyboard focus, so no button
        // reports focus then, even though the grid remembers one.
        const auto focused = grid_ ? grid_->focusedPart() : std::nullopt;
        state.focused = focused && focused->first == id_ && focused->second == part_;
        state.invisible = !grid_ || !grid_->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result goes through void *, so the cast to the second base must happen here; a plain
        // this would point at the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // Goes through the same press as a mouse click, so both reach the same callbacks.
        if (action == pressAction() && isValid())
            grid_->press(id_, part_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Clears itself when the grid is destroyed, which is why the methods test it before use.
    QPointer<MarketCardGrid> grid_;
    QAccessibleInterface *card_;
    QString id_;
    MarketCardPart part_;
};

// One card as a list item. When its listing leaves the grid the interface remains but turns
// invalid, with no children and no text; if the same id comes back, it is valid again.
class CardAccessible : public QAccessibleInterface {
public:
    CardAccessible(MarketCardGrid *grid, QAccessibleInterface *list, QString id) : grid_(grid), list_(list), id_(std::move(id)) {}

    const QString &id() const noexcept { return id_; }
    bool isValid() const override { return grid_ && grid_->indexOf(id_) >= 0; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Hit-tests in screen coordinates, since rect has already mapped each button there.
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *button = child(i); button->rect().contains(x, y))
                return button;
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override { return list_; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const MarketCardPart part = buttons[index];
        // Keyed by the part's number, so repeated calls give one interface per button. The
        // const_cast is needed because Qt's child is const while the button keeps a mutable parent
        // pointer.
        return children_.find(QString::number(int(part)), [&] { return new ButtonAccessible(grid_, const_cast<CardAccessible *>(this), id_, part); });
    }
    int childCount() const override { return isValid() ? 3 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            // Comparing pointers works because find hands back the kept interface instead of
            // making a new one.
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const QuantMarketplaceModel &model = grid_->cards().at(grid_->indexOf(id_)).model();
        return kind == QAccessible::Name ? model.title : kind == QAccessible::Description ? model.summary : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return isValid() ? onScreen(grid_, grid_->cardRect(grid_->indexOf(id_))) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !grid_ || !grid_->isVisible();
        return state;
    }

private:
    QPointer<MarketCardGrid> grid_;
    QAccessibleInterface *list_;
    QString id_;
    mutable KeptChildren children_;
};

class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(MarketCardGrid *grid) : QAccessibleWidget(grid, QAccessible::List) {}

    MarketCardGrid *grid() const { return static_cast<MarketCardGrid *>(widget()); }
    int childCount() const override { return int(grid()->cards().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const QString id = grid()->cards().at(index).id();
        // Keyed by the listing id, not the index: if cards A and B swap places, child(0) changes
        // from A's interface to B's, and each keeps its identity for the assistive tool.
        return children_.find(id, [&] { return new CardAccessible(grid(), const_cast<GridAccessible *>(this), id); });
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The argument may be an interface of any kind, so it must prove to be a card of this very
        // grid. A card whose listing has gone gives -1 through indexOf.
        const auto *card = dynamic_cast<const CardAccessible *>(child);
        return card && card->parent() == this ? int(grid()->indexOf(card->id())) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Cards are compared in grid coordinates, so the screen point is mapped once, before the
        // loop.
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
        for (qsizetype i = 0; i < grid()->cards().size(); ++i) {
            if (grid()->cardRect(i).contains(local))
                return child(int(i));
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const auto focused = grid()->focusedPart();
        if (!focused)
            return nullptr;
        // Were the focused id not in the grid, indexOf would give -1, child would return null and
        // the loop would be skipped. A focused part outside the buttons array falls back to the
        // card itself.
        QAccessibleInterface *card = child(int(grid()->indexOf(focused->first)));
        for (int i = 0; card && i < 3; ++i) {
            if (buttons[i] == focused->second)
                return card->child(i);
        }
        return card;
    }

private:
    mutable KeptChildren children_;
};

QAccessibleInterface *gridFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<MarketCardGrid *>(object))
        return new GridAccessible(grid);
    // Null tells Qt that this factory does not serve the object, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

void installMarketCardAccessibility()
{
    // The static initialiser runs once per process, so the factory is registered a single time
    // however many grids call this.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifyMarketCardsChanged(MarketCardGrid *grid)
{
    // With no assistive tool active the event is not built, which keeps frequent card updates
    // cheap.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(grid, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void notifyMarketCardFocus(MarketCardGrid *grid, const QString &id, MarketCardPart part)
{
    // Focus is announced only when the grid really holds it; otherwise a tool would be sent to a
    // control that keys do not reach.
    if (!QAccessible::isActive() || !grid->hasFocus())
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface *card = list ? list->child(int(grid->indexOf(id))) : nullptr;
    // The event goes to the button's own interface, not the grid's. A missing card or a part that
    // is no button sends nothing.
    for (int i = 0; card && i < 3; ++i) {
        if (buttons[i] == part) {
            QAccessibleEvent event(card->child(i), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace tavrin
