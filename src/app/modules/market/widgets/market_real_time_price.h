#pragma once

#include "app/modules/market/view_models/clock_transition.h"
#include "app/modules/market/view_models/flash_latch.h"
#include "app/utils/decimal/decimal.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrin {

// The price of a quote-list row with its change amount under it and a
// badge with the change rate beside both; the badge flashes for a moment
// when the rate changes, its fill and shadow fading to each new look over
// 180 ms. The parent passes every new quote.
class MarketRealTimePrice : public QWidget {
public:
    struct Quote {
        Decimal price;
        Decimal rate;
        Decimal ratePrice;
        // Decimals of the change amount; callers that know the
        // instrument's price decimals pass them, so a forex change of
        // 0.00162 is not shown as 0.00.
        int ratePriceDecimals = 2;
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
    // What the badge shows now, on the way to the two above.
    std::optional<QColor> shownBadgeFill() const;
    std::optional<QColor> shownBadgeShadow() const;

    QSize sizeHint() const override;
    // Texts are never cut: the whole row.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font(double size, int weight) const;
    QSizeF badgeSize() const;
    // Fades from the look shown now to the current one.
    void restyleBadge();

    struct BadgeLook {
        std::optional<QColor> fill;
        std::optional<QColor> shadow;
        friend bool operator==(const BadgeLook &, const BadgeLook &) = default;
    };

    Quote quote_;
    FontSizes sizes_;
    BadgeLook fadeFrom_;
    BadgeLook fadeTo_;
    ClockTransition fade_;
    FlashLatch flash_;
};

} // namespace tavrin
