#pragma once

#include "app/modules/home/controllers/bottom_bar_quote.h"
#include "app/widgets/chart/number_roll.h"
#include "app/widgets/chart/tabular_text.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tavrin {

class RowTextSpace;

// One quote of the bottom strip: its name (else its ticker, untranslated),
// the price and the change, rolling for a new value of the same ticker.
// The item paints its price and change itself, as rolls of its own over
// the bar's ground, which it fills: a frame of a roll repaints the digits
// it turned, and neither a number widget nor the strip and bar beneath.
class BottomBarQuoteItem : public QWidget {
    Q_OBJECT

public:
    explicit BottomBarQuoteItem(QWidget *parent = nullptr);
    ~BottomBarQuoteItem() override;

    void setQuote(const BottomBarQuote &quote, bool first);
    const BottomBarQuote &quote() const { return quote_; }
    QLabel *label() const { return label_; }
    // The price and the change as they show now (a roll's frame), and
    // where they are painted, in the item's coordinates.
    const NumberRoll &priceRoll() const noexcept { return price_; }
    const NumberRoll &percentRoll() const noexcept { return percent_; }
    QRect priceBox() const;
    QRect percentBox() const;
    // The change's colour, the sign's.
    const QColor &percentInk() const noexcept { return percentInk_; }
    void restyle();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A number's line in its font, and the room it is laid out in.
    struct Number {
        std::optional<TabularText> line;
        int lineHeight = 0;
        RowTextSpace *space = nullptr;
        // The text its room was last measured for, in this line's font.
        std::optional<QString> measured;
    };
    void setNumberFont(Number &number, const QFont &font);
    Qt::Alignment numberAlignment() const;
    void fitNumbers();
    QRect boxOf(const Number &number) const;
    NumberRollLook lookOf(const Number &number, const QColor &ink) const;
    void watchNumbers();
    void refreshAccessibleName();

    BottomBarQuote quote_;
    bool first_ = true;
    QLabel *label_ = nullptr;
    NumberRoll price_;
    NumberRoll percent_;
    Number priceNumber_;
    Number percentNumber_;
    QColor percentInk_;
};

} // namespace tavrin
