/*
 * Lays out a price label above a row with the change amount and the change rate, either of which
 * the settings can leave out. Everything is built once in the constructor from the stored
 * settings; the price is a plain label, while the two changes are left to UpDownNumWidget.
 */
#include "app/modules/market/widgets/real_time_price.h"

#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/numbers/up_down_num_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

TextStyle weighted(double size, int weight)
{
    TextStyle style;
    style.fontSize = size;
    style.fontWeight = weight;
    return style;
}

} // namespace

QString RealTimePrice::priceText(const Settings &settings)
{
    return RealTimePriceTexts::priceText(settings.price, settings.fixedDecimals, settings.priceDecimals);
}

// The argument is moved from here, so the body reads settings_ only.
RealTimePrice::RealTimePrice(Settings settings, QWidget *parent) : QWidget(parent), settings_(std::move(settings))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto *price = new QLabel(priceText(), this);
    price->setTextFormat(Qt::PlainText);
    QFont priceFont = weighted(settings_.priceFontSize, 700).toFont();
    // weighted() sets only size and weight, so the family is taken from this widget.
    priceFont.setFamily(font().family());
    price->setFont(priceFont);
    column->addWidget(price, 0, settings_.alignment);

    auto *numbers = new QHBoxLayout;
    numbers->setContentsMargins(0, 0, 0, 0);
    numbers->setSpacing(settings_.compact ? 3 : 5);
    if (settings_.showRatePrice) {
        UpDownNumWidget::Settings amount;
        amount.value = settings_.ratePrice;
        amount.style = weighted(settings_.ratePriceFontSize, 500);
        // The decimals come from the caller, as a small change can vanish at too few: 0.00162 at
        // two decimals reads 0.00.
        amount.fractionDigits = settings_.ratePriceDecimals;
        amount.filled = settings_.ratePriceBackground;
        amount.borderRadius = settings_.ratePriceBorderRadius;
        amount.insets = settings_.ratePricePadding;
        numbers->addWidget(new UpDownNumWidget(amount, this));
    }
    if (settings_.showRate) {
        UpDownNumWidget::Settings rate;
        rate.value = settings_.rate;
        rate.style = weighted(settings_.rateFontSize, 500);
        rate.suffix = QStringLiteral("%");
        rate.filled = true;
        // Only the compact form sets its own insets, 3 by 4 px at a scale of 1; otherwise the
        // widget's defaults stay.
        if (settings_.compact) {
            const ScreenAdapter &screen = ScreenAdapter::instance();
            const int horizontal = int(std::lround(screen.scaledWidth(3)));
            const int vertical = int(std::lround(screen.scaledWidth(4)));
            rate.insets = QMargins(horizontal, vertical, horizontal, vertical);
        }
        numbers->addWidget(new UpDownNumWidget(rate, this));
    }
    // When aligned left, the stretch takes the spare width and keeps the numbers at the left edge.
    numbers->addStretch(settings_.alignment & Qt::AlignLeft ? 1 : 0);
    column->addLayout(numbers);
}

} // namespace tavrin
