#pragma once

#include "app/modules/market/view_models/flash_latch.h"
#include "app/utils/decimal/decimal.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrin {

// The price of a quote-list row with its change amount under it and a
// badge with the change rate beside both; the badge flashes for a moment
// when the rate changes. The parent passes every new quote.
class MarketRealTimePrice : public QWidget {
public:
    struct Quote {
        Decimal price;
        Decimal rate;
        Decimal ratePrice;
    };
    struct FontSizes {
        double price = 16;
        double rate = 13;
        double ratePrice = 12;
    };

    explicit MarketRealTimePrice(Quote quote, QWidget *parent = nullptr);
    MarketRealTimePrice(Quote quote, FontSizes sizes, QWidget *parent = nullptr);

    // A new quote; a changed rate (by value) flashes the badge.
    void setQuote(Quote quote);

    QString priceText() const { return quote_.price.toString(); }
    QString rateText() const;
    QString ratePriceText() const;
    QColor priceColor() const;
    QColor ratePriceColor() const;
    // The badge's fill (none at a zero rate unless flashing) and shadow.
    std::optional<QColor> badgeFill() const;
    std::optional<QColor> badgeShadow() const;
    bool isFlashing() const { return flash_.isOn(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font(double size, int weight) const;
    QSizeF badgeSize() const;

    Quote quote_;
    FontSizes sizes_;
    FlashLatch flash_;
};

} // namespace tavrin
