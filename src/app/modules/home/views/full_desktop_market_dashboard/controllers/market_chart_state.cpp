/*
 * Turns two sources, one detail request and the live quotes, into the price, percent and precision
 * of a chart title. setUp() starts the quote listener and then the request; runDetail() writes the
 * figures when the answer comes, and takeQuote() writes price and percent from matching quotes.
 * The object must be owned by a shared_ptr before setUp(), since the request reaches it through
 * weak_from_this().
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_chart_state.h"

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_request.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

MarketChartState::MarketChartState(InstrumentKey instrument, LoadDetail loadDetail, std::function<void()> changed)
    : instrument_(std::move(instrument)), loadDetail_(std::move(loadDetail)), changed_(std::move(changed))
{
}

MarketChartState::~MarketChartState() = default;

void MarketChartState::setUp()
{
    quoteListener_.start();
    loadDetail();
}

void MarketChartState::setInstrument(InstrumentKey instrument)
{
    if (instrument == instrument_)
        return;
    instrument_ = std::move(instrument);
    // Cleared before changed() runs, so that the callback reads dashes and not the former pair's
    // figures.
    price_.reset();
    percent_.reset();
    changed();
    loadDetail();
}

void MarketChartState::loadDetail()
{
    if (instrument_.ticker.isEmpty() || !loadDetail_)
        return;
    startDetached(runDetail(weak_from_this(), instrument_), QStringLiteral("market chart detail"));
}

QCoro::Task<void> MarketChartState::runDetail(std::weak_ptr<MarketChartState> self, InstrumentKey instrument)
{
    // The wait holds no reference: a panel that goes meanwhile is gone.
    LoadDetail load;
    // The function is copied into the coroutine's frame, so it outlasts the state while its task
    // is pending.
    if (const auto state = self.lock())
        load = state->loadDetail_;
    else
        co_return;
    TickerDTO request;
    request.ticker = instrument.ticker;
    if (const std::optional<MarketTypeEnum> code = marketTypeEnum(instrument.market))
        request.market = *code;
    auto call = answerOrNone(load(request));
    const std::optional<TickerDetailDTO> detail = co_await std::move(call);
    // The pair is compared, not the request: going from A to B and back to A, the first answer for
    // A still counts.
    const auto state = self.lock();
    // A failure keeps the dashes until a quote comes.
    if (!detail || !state || state->instrument_ != instrument)
        co_return;
    // Presence decides here, while takeQuote() wants an ask above zero.
    state->price_ = detail->ask ? detail->ask : detail->bid;
    state->percent_ = detail->percent ? detail->percent : detail->change;
    state->precision_ = detail->pricePrecision.value_or(2);
    state->changed();
}

// Does not call changed() itself; the listener's followed and caughtUp handlers do.
bool MarketChartState::takeQuote(const MarketQuoteItem &quote)
{
    if (!QuoteFeed::matches(quote.marketType, quote.ticker, instrument_))
        return false;
    price_ = quote.ask.sign() > 0 ? quote.ask : quote.bid;
    percent_ = quote.percent;
    return true;
}

// A price of 1.5 with precision 2 and a percent of 0.25 read "1.50  0.25%"; a missing percent
// still has its "%" after the dash.
QString MarketChartState::figuresText() const
{
    const QString dash = QStringLiteral("\u2014");
    const QString price = price_ ? decimalFixedText(*price_, int(std::clamp<qint64>(precision_, 0, 8))) : dash;
    const QString percent = percent_ ? decimalFixedText(*percent_, 2) : dash;
    return price + QStringLiteral("  ") + percent + u'%';
}

bool MarketChartState::rising() const { return percent_.value_or(Decimal()).sign() >= 0; }

QString MarketChartState::chartKey(const InstrumentKey &instrument)
{
    return QStringLiteral("market-chart-") + instrument.text();
}

void MarketChartState::changed() const
{
    if (changed_)
        changed_();
}

} // namespace tavrin
