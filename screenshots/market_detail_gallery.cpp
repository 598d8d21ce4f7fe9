/*
 * Builds the market detail page for three demo instruments, either at desktop size or inside a
 * narrow window drawn into a larger picture. detailPage binds the route and waits for the
 * instrument's info, staged shows the page off screen and feeds it a quote and a book, and
 * CompactWindowPicture wraps the page for the compact variants. The order matters: frames are
 * fired only after the page has been shown and has had time to build. The settling and the compact
 * wrapper are also exported for other galleries.
 */
#include "screenshots/market_detail_gallery.h"

#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/services/page/page_service.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_parser.h"
#include "backend/demo/demo_instrument.h"
#include "backend/websocket/market_frames.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// What a page request and its demo book need. The logo holds two flags parted by a comma for a
// currency pair and is empty otherwise; the tick is text so that it parses to an exact decimal.
struct DetailInstrument {
    const char *ticker;
    const char *name;
    const char *logo;
    MarketType market;
    const char *tick;
};

const DetailInstrument crypto{"BTCUSDT", "Bitcoin", "", MarketType::crypto, "0.5"};
const DetailInstrument forex{"EURUSD", "Euro / US Dollar", "🇪🇺,🇺🇸", MarketType::forex, "0.0001"};
const DetailInstrument stock{"AAPL", "Apple Inc.", "", MarketType::stock, "0.01"};

void settle(int realMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < realMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The quote and a ten-level book the socket would push for the instrument.
void fireDemoMarket(const DetailInstrument &instrument)
{
    // The ticker must be known to the demo instruments; otherwise nothing is fired and the page
    // stays without this quote and book.
    const DemoInstrument *demo = DemoInstruments::find(QString::fromLatin1(instrument.ticker));
    if (!demo)
        return;
    // The quote takes the path of a socket frame, parsed from JSON and given to the handler,
    // whereas the book below goes straight onto the event bus.
    marketDataHandle(Json::parse(MarketFrames::quote(*demo, Clock::current().nowMs())).asObject());
    const Decimal tick = Decimal::parse(QString::fromLatin1(instrument.tick));
    MarketQuoteDepth depth;
    depth.marketType = WireEnum<MarketTypeEnum>(demo->market);
    depth.ticker = demo->ticker;
    const char *volumes[] = {"12.5", "8.2", "31", "4.75", "18", "6.4", "27.3", "9.9", "15", "2.1"};
    for (int i = 0; i < 10; ++i) {
        // For a tick of 0.5 the ten asks lie 0 to 4.5 above the ask and the bids 0 to 4.5 below
        // the bid. Volumes run in opposite directions: the best ask has 12.5, the best bid 2.1.
        const Decimal step = tick * Decimal::fromInt64(i);
        depth.asks.append({demo->ask + step, DepthVolume(QString::fromLatin1(volumes[i]))});
        depth.bids.append({demo->bid - step, DepthVolume(QString::fromLatin1(volumes[9 - i]))});
    }
    eventBus().fire(MarketQuoteDepthEvent(depth));
}

std::unique_ptr<MarketDetailPage> detailPage(const ScreenContext &context, const DetailInstrument &instrument)
{
    prepareDemoDesk(context);
    DependencyContainer &container = DependencyContainer::instance();
    // Skipped when no page service is registered. waitFor runs the event loop until the answer is
    // in, and rethrows an exception from the call.
    if (const auto pages = container.tryFind<PageService>())
        QCoro::waitFor(pages->getMarketIsOpen());
    MarketDetailRequest request;
    request.market = instrument.market;
    request.item.ticker = QString::fromLatin1(instrument.ticker);
    request.item.name = QString::fromUtf8(instrument.name);
    request.item.logo = QString::fromUtf8(instrument.logo);
    const QVariant arguments = QVariant::fromValue(request);
    // The binding has to run before the lookup below, which finds the logic under a tag made from
    // the same market and ticker.
    MarketDetailRoute::binding(container, arguments);
    auto logic = container.find<MarketDetailLogic>(
        MarketDetailLogic::containerTag({request.market, request.item.ticker}));
    QElapsedTimer waited;
    waited.start();
    // Info that has not come within 5 seconds does not stop the page from being built.
    while (!logic->hasInfo() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return std::make_unique<MarketDetailPage>(std::move(logic), container);
}

// Shows the page off screen at a size so that its panels build and the
// demo frames arrive, then hands it over.
std::unique_ptr<QWidget> staged(std::unique_ptr<QWidget> screen, const DetailInstrument &instrument, QSize size)
{
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(size);
    screen->show();
    // The page gets 300 ms to build its panels before the frames are fired, since an event reaches
    // only those already listening; the 600 ms afterwards let it show them.
    settle(300);
    fireDemoMarket(instrument);
    settle(600);
    screen->hide();
    return screen;
}

// A compact window of its own beside the picture's frame: the page takes
// its layout from its own window's width, so it lives in a 430 px window
// that this view draws in its middle.
class CompactWindowPicture : public QWidget {
public:
    static constexpr int windowWidth = 430;

    // Takes ownership of the page and gives it no parent, so that it remains a window with its own
    // width.
    explicit CompactWindowPicture(std::unique_ptr<QWidget> page) : window_(std::move(page)) {}

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Leaves 20 px above and below but never goes under 600: a frame 800 high gives a page of
        // 760, one 500 high still gives 600 and cuts the page at both ends.
        window_->resize(windowWidth, std::max(600, height() - 40));
        if (!window_->isVisible()) {
            window_->setAttribute(Qt::WA_DontShowOnScreen);
            window_->show();
        }
        // Runs events inside the resize so that the page has laid itself out at the new size
        // before it is grabbed.
        settle(200);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // The page is rendered afresh at each paint, so the picture follows its current state.
        const QPixmap picture = window_->grab();
        painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    }

private:
    std::unique_ptr<QWidget> window_;
};

std::unique_ptr<QWidget> desktopScreen(const ScreenContext &context, const DetailInstrument &instrument)
{
    return staged(detailPage(context, instrument), instrument, QSize(1280, 800));
}

std::unique_ptr<QWidget> compactScreen(const ScreenContext &context, const DetailInstrument &instrument)
{
    // Staged at the compact width from the start, so the frames reach the compact layout; 760 is
    // also the height the wrapper gives in a frame 800 high.
    auto page = staged(detailPage(context, instrument), instrument, QSize(CompactWindowPicture::windowWidth, 760));
    return std::make_unique<CompactWindowPicture>(std::move(page));
}

} // namespace

void settleFor(int realMs)
{
    settle(realMs);
}

// The page should already have been staged, as the wrapper only resizes, shows and draws it.
std::unique_ptr<QWidget> inCompactWindow(std::unique_ptr<QWidget> shownPage)
{
    return std::make_unique<CompactWindowPicture>(std::move(shownPage));
}

std::unique_ptr<QWidget> marketDetailCryptoScreen(const ScreenContext &context)
{
    return desktopScreen(context, crypto);
}

std::unique_ptr<QWidget> marketDetailForexScreen(const ScreenContext &context)
{
    return desktopScreen(context, forex);
}

std::unique_ptr<QWidget> marketDetailStockScreen(const ScreenContext &context)
{
    return desktopScreen(context, stock);
}

std::unique_ptr<QWidget> marketDetailCryptoCompactScreen(const ScreenContext &context)
{
    return compactScreen(context, crypto);
}

std::unique_ptr<QWidget> marketDetailForexCompactScreen(const ScreenContext &context)
{
    return compactScreen(context, forex);
}

std::unique_ptr<QWidget> marketDetailStockCompactScreen(const ScreenContext &context)
{
    return compactScreen(context, stock);
}

} // namespace tavrin
