#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_live_quote.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/quote_row_menu.h"

#include "app/widgets/quote_row/quote_row_base.h"

#include <functional>

namespace tavrin {

class ChromeLabel;
class ChromeNumber;
class MarketLogo;

// One screener row: logo and ticker, name, price, change, percent, bid,
// ask and the favourite star. A click selects; the right button opens the
// row's menu.
class MarketScreenerRow : public QuoteRowBase {
    Q_OBJECT

public:
    static constexpr int height = 34;

    struct Flags {
        bool selected = false;
        bool isFavorite = false;
    };
    struct Actions {
        std::function<void()> onSelect = {};
        std::function<void()> onTrade = {};
        std::function<void()> onToggleFavorite = {};
    };
    // A menu entry: value, source text, whether it can be chosen, and sign.
    using MenuEntry = QuoteRowMenuEntry;

    MarketScreenerRow(MarketType market, const MarketLiveQuote &quote, Flags flags, Actions actions,
                      QWidget *parent = nullptr);

    void setQuote(MarketType market, const MarketLiveQuote &quote, Flags flags, Actions actions);
    const MarketLiveQuote &quote() const noexcept { return quote_; }
    const Flags &flags() const noexcept { return flags_; }
    // The shown texts of the figure columns, price to ask.
    QStringList cellTexts() const;
    QList<QColor> cellColors() const;

    QList<MenuEntry> menuEntries() const;
    void choose(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void apply();
    void toggleFavorite() override;
    void openMenu(const QPoint &global) override;
    void activate() override;

    MarketType market_;
    MarketLiveQuote quote_;
    Flags flags_;
    Actions actions_;
    MarketLogo *logo_;
    ChromeLabel *ticker_;
    ChromeLabel *name_;
    QList<ChromeNumber *> cells_;
};

} // namespace tavrin
