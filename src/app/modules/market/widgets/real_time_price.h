#pragma once

#include "app/utils/decimal/decimal.h"

#include <QMargins>
#include <QWidget>

#include <optional>

namespace tavrin {


// A price in bold over a row with its change amount and change rate as
// signed, coloured numbers (the market detail header, the holdings list).
// Stateless: the parent builds it again, or passes new values.
class RealTimePrice : public QWidget {
public:
    struct Settings {
        Decimal price;
        Decimal rate;
        Decimal ratePrice;
        bool fixedDecimals = false;
        int priceDecimals = 2;
        int ratePriceDecimals = 2;
        bool ratePriceBackground = false;
        double priceFontSize = 20;
        double rateFontSize = 12;
        double ratePriceFontSize = 12;
        std::optional<double> ratePriceBorderRadius;
        std::optional<QMargins> ratePricePadding;
        bool compact = false;
        bool showRatePrice = true;
        bool showRate = true;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit RealTimePrice(Settings settings, QWidget *parent = nullptr);

    static QString priceText(const Settings &settings);
    QString priceText() const { return priceText(settings_); }

private:
    Settings settings_;
};

} // namespace tavrin
