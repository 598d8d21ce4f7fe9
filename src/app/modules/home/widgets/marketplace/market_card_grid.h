#pragma once

#include <QList>
#include <QWidget>

namespace tavrin {

class MarketModelCard;

// The wrapping grid of catalogue cards: places its cards by
// MarketCatalogueLayout for its width and takes the grid's height.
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

private:
    void place();

    QList<MarketModelCard *> cards_;
};

} // namespace tavrin
