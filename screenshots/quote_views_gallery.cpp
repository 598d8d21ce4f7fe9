/*
 * Shows three price ladders and one time-and-sales list side by side, filled with fixed quotes.
 * The views are built first over a feed that opens no subscriptions, then depth and quote events
 * are fired on the application's event bus for their tickers. That order matters, since a view can
 * only receive events fired after it exists. One ladder has an empty ticker and gets no event,
 * which gives the picture without data.
 */
#include "screenshots/quote_views_gallery.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/widgets/tape/quote_time_sales.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "screenshots/gallery_parts.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Base time in milliseconds; every quote is stamped with this plus its own offset, so the pictures
// don't depend on the clock.
constexpr qint64 demoStartMs = 1778400000000;
constexpr qint64 forexCode = 0;

// Registers nothing on a socket: the gallery has none.
QuoteFeedServices galleryFeed()
{
    // Starts from the application's services and replaces just two of them: subscribing does
    // nothing, and depth is reported for whatever market is asked about.
    QuoteFeedServices services = QuoteFeedServices::app();
    services.syncSubscriptions = [] {};
    services.marketHasDepth = [](MarketType) { return true; };
    return services;
}

// Prices come in as text and are parsed to Decimal, so no binary rounding creeps into the last
// digit.
void fireQuote(const QString &ticker, const char *ask, const char *bid, qint64 offsetMs)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(forexCode);
    quote.ticker = ticker;
    quote.ask = Decimal::parse(QString::fromLatin1(ask));
    quote.bid = Decimal::parse(QString::fromLatin1(bid));
    quote.time = demoStartMs + offsetMs;
    eventBus().fire(MarketQuoteEvent(quote));
}

void fireDepth(const QString &ticker)
{
    MarketQuoteDepth depth;
    depth.marketType = WireEnum<MarketTypeEnum>(forexCode);
    depth.ticker = ticker;
    // The asks fall from 1.08545 to the best one, 1.08520, and a ninth level at 1.08560 follows
    // out of order. The levels are sent as listed, so any sorting is left to the receiver.
    const char *asks[][2] = {{"1.08545", "1,200"}, {"1.08541", "860"}, {"1.08538", "2,450"}, {"1.08534", "300"},
                             {"1.08531", "1,780"}, {"1.08527", "640"}, {"1.08524", "3,100"}, {"1.08520", "950"},
                             {"1.08560", "5,000"}};
    // Eight bids, best first. The best, 1.08516, and the best ask above are the same prices as the
    // quote fired for this ticker.
    const char *bids[][2] = {{"1.08516", "1,050"}, {"1.08512", "2,900"}, {"1.08509", "410"}, {"1.08505", "1,640"},
                             {"1.08502", "720"},   {"1.08498", "2,200"}, {"1.08495", "380"}, {"1.08491", "1,300"}};
    for (const auto &level : asks)
        depth.asks.append({Decimal::parse(QString::fromLatin1(level[0])), DepthVolume(QString::fromLatin1(level[1]))});
    for (const auto &level : bids)
        depth.bids.append({Decimal::parse(QString::fromLatin1(level[0])), DepthVolume(QString::fromLatin1(level[1]))});
    eventBus().fire(MarketQuoteDepthEvent(depth));
}

QWidget *titled(const QString &title, QWidget *view, QWidget *parent)
{
    // The stretch factor can be set only after the view has been added, because the layout looks
    // it up among its items.
    auto *card = new GalleryCard(parent);
    card->add(galleryText(fullDesktopText(title), TextSchemeExtension::titleSmallTextStyle(card), card));
    card->add(view);
    // The view takes the card's height below its title.
    if (auto *column = qobject_cast<QBoxLayout *>(card->layout()))
        column->setStretchFactor(view, 1);
    return card;
}

} // namespace

std::unique_ptr<QWidget> quoteViewsGallery()
{
    auto page = std::make_unique<GalleryPage>();
    auto *row = new QHBoxLayout(page.get());
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);

    // A ticker of its own for each fed view keeps the three streams of events apart.
    const QString book = QStringLiteral("EURUSD");
    const QString history = QStringLiteral("GBPUSD");
    const QString tapeTicker = QStringLiteral("AUDUSD");
    auto *withBook = new QuotePriceLadder({MarketType::forex, book}, nullptr, galleryFeed());
    auto *withHistory = new QuotePriceLadder({MarketType::forex, history}, nullptr, galleryFeed());
    auto *empty = new QuotePriceLadder({MarketType::forex, QString()}, nullptr, galleryFeed());
    auto *tape = new QuoteTimeSales({MarketType::forex, tapeTicker}, nullptr, galleryFeed());
    // The list's type is spelled out because the elements are pointers to different classes, from
    // which a common type would not be deduced.
    for (QWidget *view : std::initializer_list<QWidget *>{withBook, withHistory, empty, tape})
        view->setMinimumSize(220, 400);

    row->addWidget(titled(QStringLiteral("深度"), withBook, page.get()));
    row->addWidget(titled(QStringLiteral("盘口"), withHistory, page.get()));
    row->addWidget(titled(QStringLiteral("盘口"), empty, page.get()));
    // Only this card has a stretch factor, so it takes the spare width of the row.
    row->addWidget(titled(QStringLiteral("最新成交"), tape, page.get()), 1);

    fireDepth(book);
    fireQuote(book, "1.08520", "1.08516", 0);
    const char *moves[] = {"1.27410", "1.27402", "1.27415", "1.27398", "1.27421", "1.27407", "1.27430",
                           "1.27388", "1.27412", "1.27425", "1.27419"};
    // The offset grows before each call, so the eleven prices are stamped 700 ms to 7,700 ms after
    // the base. Bid and ask are equal in each.
    qint64 offset = 0;
    for (const char *price : moves)
        fireQuote(history, price, price, offset += 700);
    const char *ticks[] = {"0.66412", "0.66415", "0.66409", "0.66418", "0.66421", "0.66417", "0.66425",
                           "0.66430", "0.66428", "0.66433", "0.66429", "0.66436", "0.66440", "0.66438"};
    // Starts over for the other ticker: fourteen ticks, from 1,300 ms to 18,200 ms.
    offset = 0;
    for (const char *price : ticks)
        fireQuote(tapeTicker, price, price, offset += 1300);
    return page;
}

} // namespace tavrin
