/*
 * Lays out cards for up to six demo instruments, showing the market price widgets and a depth
 * table with repeatable data. A demo market is stepped forward first; then instrumentCard turns
 * each instrument into quote and depth frames, parses them back into models and fills the widgets
 * from those. MarketViewsPage decides on each resize whether the second row of cards fits. No
 * event loop or back end is involved in filling the cards.
 */
#include "screenshots/market_views_gallery.h"

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/localization/key_translator.h"
#include "app/modules/market/widgets/depth_table.h"
#include "app/modules/market/widgets/forex_pair_icon.h"
#include "app/modules/market/widgets/market_real_time_price.h"
#include "app/modules/market/widgets/real_time_price.h"
#include "app/modules/market/widgets/real_time_price_card.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"
#include "backend/websocket/market_frames.h"
#include "screenshots/gallery_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Quote and depth frames both use this instant, so the cards do not depend on the time of the run.
constexpr qint64 demoNowMs = 1778400000000; // a fixed instant for the frames

// Unwraps the object under "content", the part of a frame that the model parsers take.
JsonObject frameContent(const QByteArray &frame)
{
    return Json::parse(QByteArrayView(frame)).asObject().value(u"content").asObject();
}

QWidget *instrumentCard(const DemoInstrument &instrument, QWidget *parent)
{
    // Going through the frame and back means the card shows what a client would read from the
    // wire, not the demo instrument's own fields. Only the ticker and the precision are taken from
    // the instrument directly.
    const MarketQuoteItem quote = MarketQuoteItem::fromJson(frameContent(MarketFrames::quote(instrument, demoNowMs)));
    const MarketQuoteDepth depth = MarketQuoteDepth::fromJson(frameContent(MarketFrames::depth(instrument, demoNowMs)));

    auto *card = new GalleryCard(parent);
    auto *head = new QWidget(card);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The flag glyphs of a currency pair; other instruments have no pair
    // icon, and their ticker starts the row.
    const QStringList flags = instrument.ticker == u"EURUSD"   ? QStringList{QStringLiteral("🇪🇺"), QStringLiteral("🇺🇸")}
                              : instrument.ticker == u"GBPUSD" ? QStringList{QStringLiteral("🇬🇧"), QStringLiteral("🇺🇸")}
                                                               : QStringList{};
    if (!flags.isEmpty())
        row->addWidget(new ForexPairIcon(32, flags.value(0), flags.value(1), head));
    row->addWidget(galleryText(instrument.ticker, TextSchemeExtension::titleMediumTextStyle(card), head));
    row->addStretch(1);
    // This price is the quote's close, while the larger header below starts from the bid, so the
    // two may differ on one card.
    row->addWidget(new MarketRealTimePrice({quote.close, quote.percent, quote.change, int(instrument.pricePrecision)},
                                           {}, head));
    card->add(head);

    RealTimePrice::Settings header;
    header.price = quote.bid;
    header.rate = quote.percent;
    header.ratePrice = quote.change;
    // Keeps the decimals fixed at the instrument's precision, for the price and for its change
    // alike.
    header.fixedDecimals = true;
    header.priceDecimals = int(instrument.pricePrecision);
    header.ratePriceDecimals = int(instrument.pricePrecision);
    card->add(new RealTimePrice(header, card));

    auto *cards = new QWidget(card);
    auto *cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(8);
    cardRow->addWidget(new RealTimePriceCard(keyText(QStringLiteral("marketPage_askPrice")), quote.ask.toString(),
                                             QColor::fromRgba(DepthTable::bidColor), QMargins(12, 8, 12, 8), cards));
    cardRow->addWidget(new RealTimePriceCard(keyText(QStringLiteral("marketPage_bidPrice")), quote.bid.toString(),
                                             QColor::fromRgba(DepthTable::askColor), QMargins(12, 8, 12, 8), cards));
    card->add(cards);

    auto *table = new DepthTable(card);
    // Bids come first in this call, then asks.
    table->setLevels(depth.bids, depth.asks);
    card->add(table);
    return card;
}

// Six instruments in two rows where the window is tall enough for both,
// else the first row alone: a card is never squeezed or cut.
class MarketViewsPage : public GalleryPage {
public:
    using GalleryPage::GalleryPage;
    // The cards that may be hidden. The pointers do not own them: the cards are children of the
    // page and live as long as it does.
    QList<QWidget *> secondRow;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        GalleryPage::resizeEvent(event);
        // 72 is the top margin, the gap between the rows and the bottom margin, 24 each. The
        // tallest card of the second row sets the row height: with a size hint of 300 the page
        // needs 72 + 600 = 672, so the row shows at 672 and is hidden at 671.
        int needed = 24 * 3;
        for (QWidget *card : secondRow)
            needed = std::max(needed, 24 * 3 + 2 * card->sizeHint().height());
        // The second row is shown or hidden as a whole; with no cards in it nothing happens.
        for (QWidget *card : secondRow)
            card->setVisible(height() >= needed);
    }
};

} // namespace

std::unique_ptr<QWidget> marketViewsGallery()
{
    // Installed before any card is built, because the cards look up their labels through keyText
    // while they are constructed.
    KeyTranslator::install();
    ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
    DemoMarket market(7);
    // All steps are taken before the first card is made, so the cards show the same moment of the
    // market.
    for (int step = 0; step < 40; ++step)
        market.step();

    auto page = std::make_unique<MarketViewsPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    const char *const tickers[] = {"EURUSD", "BTCUSDT", "AAPL", "GBPUSD", "XAUUSD", "US500"};
    int index = 0;
    for (const char *ticker : tickers) {
        // A ticker the market does not know is passed over without leaving a gap, because index
        // counts only the cards placed.
        if (const DemoInstrument *instrument = market.find(QString::fromLatin1(ticker))) {
            QWidget *card = instrumentCard(*instrument, page.get());
            // Three cards to a row: index 4 goes to row 1, column 1.
            grid->addWidget(card, index / 3, index % 3, Qt::AlignTop);
            if (index >= 3) {
                // Shown once the window is known to be tall enough.
                card->hide();
                page->secondRow.append(card);
            }
            ++index;
        }
    }
    // The empty third row takes up the spare height, so the cards keep to the top at their own
    // height, also while the second row is hidden.
    grid->setRowStretch(2, 1);
    return page;
}

} // namespace tavrin
