#pragma once

#include "app/modules/home/widgets/marketplace/market_card_look.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The wrapping grid of catalogue cards, one widget that paints them all:
// it places the cards by MarketCatalogueLayout for its width, takes the
// grid's height and paints only the cards in the exposed area, so a page
// of fifty more cards makes no widgets and a scroll paints a strip. The
// cards' controls answer as the buttons they look like: by mouse (hover,
// press, release on the same control, the pointing cursor, the
// favourite's tooltip), by keyboard (Tab and Shift+Tab move through them,
// Space or Enter presses) and to assistive tools (a list of cards, each
// with its three buttons). Its style sheet is the one the buttons are
// drawn with.
class MarketCardGrid : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const QString &id)> toggleFavorite;
        std::function<void(const QString &id)> showDetails;
        std::function<void(const QString &id)> acquire;
        // A sample listing's title and icon open its model detail page.
        std::function<void(const QString &id)> openModel;
    };

    explicit MarketCardGrid(Actions actions = {}, QWidget *parent = nullptr);
    ~MarketCardGrid() override;

    // Repaints only the cards that changed.
    void setCards(QList<MarketModelCard> cards);
    const QList<MarketModelCard> &cards() const noexcept { return cards_; }
    // The card's place in the grid order, -1 when it is not shown.
    qsizetype indexOf(const QString &id) const;
    QRect cardRect(qsizetype index) const;
    // Where a control of a listing's card lies, in grid coordinates; empty
    // when the card is not shown or has no such control.
    QRect partRect(const QString &id, MarketCardPart part) const;
    // Presses a control as a click on it would.
    void press(const QString &id, MarketCardPart part);
    // The control holding the keyboard focus, if any.
    std::optional<std::pair<QString, MarketCardPart>> focusedPart() const;
    const MarketCardLook &look() const { return *look_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Spot {
        QString id;
        MarketCardPart part = MarketCardPart::none;
        friend bool operator==(const Spot &, const Spot &) = default;
    };

    Spot spotAt(QPoint point) const;
    void repaintSpot(const Spot &spot);
    void setHovered(Spot spot);
    // The control after (or before) one in the keyboard's order: each
    // card's favourite, details and acquire, card after card.
    std::optional<Spot> neighbour(const Spot &from, bool forward) const;
    void focusSpot(Spot spot);
    void restyle();

    Actions actions_;
    QList<MarketModelCard> cards_;
    QHash<QString, qsizetype> indexById_;
    std::unique_ptr<MarketCardLook> look_;
    std::optional<bool> styledDark_;
    Spot hovered_;
    Spot pressed_;
    Spot focused_;
};

} // namespace tavrin
