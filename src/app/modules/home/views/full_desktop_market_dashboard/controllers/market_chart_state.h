#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/utils/decimal/decimal.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// The title figures of the market destination's chart: the selected
// instrument's price and percent from its detail, then from its quotes.
// A detail that answers after another instrument was picked is dropped.
class MarketChartState : public std::enable_shared_from_this<MarketChartState> {
public:
    using LoadDetail = std::function<QCoro::Task<TickerDetailDTO>(TickerDTO)>;

    MarketChartState(InstrumentKey instrument, LoadDetail loadDetail, std::function<void()> changed);
    ~MarketChartState();

    // Follows the quotes and loads the detail.
    void setUp();
    // Another pair clears the figures (the precision stays until the next
    // detail) and loads its detail.
    void setInstrument(InstrumentKey instrument);
    void handleQuote(const MarketQuoteItem &quote) { quoteListener_.hand(quote); }
    // The panel is shown; hidden, the state follows no quote and, shown
    // again, takes the newest it missed at once.
    void setShown(bool shown) { quoteListener_.setShown(shown); }
    // How many quotes of the bus the state took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }

    // The price with the precision (0 to 8) decimals, two spaces and the
    // percent with 2 decimals and "%"; dashes for what is missing.
    QString figuresText() const;
    // The percent (none counts as zero) at or above zero.
    bool rising() const;
    // "market-chart-", the market's wire key, "-" and the ticker.
    static QString chartKey(const InstrumentKey &instrument);

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    const QString &symbol() const noexcept { return instrument_.ticker; }
    MarketType market() const noexcept { return instrument_.market; }
    const std::optional<Decimal> &price() const noexcept { return price_; }
    const std::optional<Decimal> &percent() const noexcept { return percent_; }
    qint64 precision() const noexcept { return precision_; }

private:
    static QCoro::Task<void> runDetail(std::weak_ptr<MarketChartState> self, InstrumentKey instrument);
    void loadDetail();
    void changed() const;
    bool takeQuote(const MarketQuoteItem &quote);

    InstrumentKey instrument_;
    LoadDetail loadDetail_;
    std::function<void()> changed_;
    std::optional<Decimal> price_;
    std::optional<Decimal> percent_;
    qint64 precision_ = 2;
    ShownQuoteListener quoteListener_{{.take = [this](const MarketQuoteItem &quote) { return takeQuote(quote); },
                                       .followed = [this] { changed(); },
                                       .caughtUp = [this] { changed(); }}};
};

} // namespace tavrin
