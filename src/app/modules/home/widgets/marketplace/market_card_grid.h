#pragma once

#include <QList>
#include <QWidget>

#include <optional>

namespace tavrin {

class MarketModelCard;

// The wrapping grid of catalogue cards: places its cards by
// MarketCatalogueLayout for its width and takes the grid's height. Its
// style sheet is the cards' (one sheet for all: a sheet of each card's
// own is parsed again for every card).
class MarketCardGrid : public QWidget {
public:
    explicit MarketCardGrid(QWidget *parent = nullptr);

    void setCards(QList<MarketModelCard *> cards);
    const QList<MarketModelCard *> &cards() const noexcept { return cards_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();
    void restyle();

    QList<MarketModelCard *> cards_;
    std::optional<bool> styledDark_;
};

} // namespace tavrin
