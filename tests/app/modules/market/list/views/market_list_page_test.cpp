#include "app/events/market_events.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/page/market_detail_page_fixture.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"
#include "app/widgets/theme/theme_style_sheet.h"
#include "theme/app_theme_builder.h"

#include <QBuffer>
#include <QListView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <vector>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

const QString tickerListPath = QStringLiteral("/app-api/v1/market/ticker-list");

class PushRecorder final : public AppNavigation {
public:
    QList<std::pair<QString, QVariant>> pushed;
    void push(const QString &route, const QVariant &arguments) override { pushed.append({route, arguments}); }
    void replaceAll(const QString &, const QVariant &) override {}
    bool back() override { return false; }
    QString currentRouteName() const override { return QStringLiteral("/home"); }
};

// A market of `count` tickers, served 20 a page; with a logo origin, the
// rows after the first page show logos of their own below it.
QByteArray pageOf(int count, qint64 page, const QString &logos = {})
{
    QByteArrayList items;
    for (int i = int((page - 1) * 20); i < std::min<int>(count, int(page * 20)); ++i)
        items << QStringLiteral(R"({"ticker":"FX%1","name":"Pair %1","logo":"%2","ask":"1.1","bid":"1.0","change":"0.1","percent":"0.5"})")
                     .arg(i + 1)
                     .arg(logos.isEmpty() || i < 20 ? QString() : logos + QStringLiteral("/FX%1.png").arg(i + 1))
                     .toUtf8();
    return R"({"code":0,"msg":"","data":{"total":0,"items":[)" + items.join(',') + "]}}";
}

class MarketListPageTest : public MarketDetailPageFixture {
protected:
    void SetUp() override
    {
        MarketDetailPageFixture::SetUp();
        backend.routes().add("POST", prefix() + tickerListPath, [this](const BackendRequest &request) {
            received->append(request);
            const JsonObject body = Json::parse(QByteArrayView(request.body)).toObject();
            const JsonValue page = body.value(u"page");
            return jsonAnswer(pageOf(tickers, page.isInteger() ? page.asNumber().toInt64().value_or(1) : 1, logos));
        });
        DependencyContainer::instance().put<AppNavigation>(navigation);
    }
    MarketListLogic &logicOf(MarketListPage &page) { return page.list()->logic(); }
    // A forex quote whose ask rose above the listed one, delivered.
    void pushQuote(const QString &ticker)
    {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(0);
        quote.ticker = ticker;
        quote.ask = Decimal::parse(QByteArrayView("1.2"));
        quote.bid = Decimal::parse(QByteArrayView("1.0"));
        eventBus().fire(MarketQuoteEvent(quote));
        drainBus();
    }

    // Serves the second page's logos, one image per ticker.
    void serveLogos()
    {
        logos = backend.origin().toString() + prefix() + QStringLiteral("/logos");
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        for (int i = 21; i <= 40; ++i)
            backend.routes().add("GET", prefix() + QStringLiteral("/logos/FX%1.png").arg(i), [png](const BackendRequest &) {
                BackendResponse response;
                response.contentType = "image/png";
                response.body = png;
                return response;
            });
    }

    // A forex list page in a window of that size, showing cards once its
    // first page is listed.
    struct CardList {
        std::unique_ptr<QWidget> window;
        MarketListPage *page = nullptr;
        QuoteListView *view = nullptr;
        bool listed = false;
    };
    CardList openCardList(int width, int height)
    {
        CardList list;
        list.page = new MarketListPage(MarketType::forex);
        list.window = windowOf(list.page, width, height);
        MarketListLogic &logic = logicOf(*list.page);
        list.view = list.page->list()->listView();
        list.listed = frameUntil([&] { return logic.list().size() == 20 && !logic.loading()(); }) && list.view->showsCards();
        return list;
    }
    // The same, once its first page scrolls and its cards are at rest.
    CardList openScrollingCardList(int width, int height)
    {
        CardList list = openCardList(width, height);
        list.listed = list.listed && frameUntil([&] { return list.view->verticalScrollBar()->maximum() > 0; });
        clock.advanceBy(1s);
        QCoreApplication::processEvents();
        return list;
    }

    // The viewport on screen equals the viewport painted whole afresh.
    static bool looksAsAWholeRepaint(QWidget &window, QWidget &viewport)
    {
        const QPoint at = viewport.mapTo(&window, QPoint());
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId(), at.x(), at.y(), viewport.width(), viewport.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        return shown == viewport.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The pages the list asked the back end for since the last clear.
    QList<qint64> pagesAskedFor() const
    {
        QList<qint64> pages;
        for (const BackendRequest &request : *received)
            pages.append(Json::parse(QByteArrayView(request.body)).toObject().value(u"page").asNumber().toInt64().value_or(0));
        return pages;
    }

    std::shared_ptr<PushRecorder> navigation = std::make_shared<PushRecorder>();
    QString logos;
    int tickers = 45;
};

TEST_F(MarketListPageTest, TheCompactListPagesToItsEndFlashesAndOpensARow)
{
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 393, 851);
    MarketListLogic &logic = logicOf(*page);
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 20 && !logic.loading()(); }));
    QuoteListView *view = page->list()->listView();
    EXPECT_FALSE(view->showsCards());
    EXPECT_GT(view->visualRect(view->model()->index(0, 0)).height(), 0);
    // Visible: its tickers are live.
    ASSERT_TRUE(frameUntil([&] { return MarketSubscriptionRegistry::instance().getAllSubscriptions(MarketType::forex).size() == 20; }));

    // Scrolled to the end, page after page, until an empty one.
    for (int pages = 2; pages <= 4; ++pages) {
        QScrollBar *bar = view->verticalScrollBar();
        bar->setValue(bar->maximum());
        const int end = bar->maximum();
        // The page landed and the list laid its rows out, so that the end
        // lies further down.
        ASSERT_TRUE(frameUntil([&] {
            return logic.nextPage() == std::min(pages + 1, 4) && !logic.loading()() && (pages == 4 || bar->maximum() > end);
        })) << "page " << pages;
        if (pages == 4)
            break;
    }
    EXPECT_EQ(logic.list().size(), 45);

    // A quote flashes its row once the list redraws.
    pushQuote(QStringLiteral("FX45"));
    clock.advanceBy(200ms);
    EXPECT_TRUE(view->flashAt(44)->isFlashing(Clock::current().nowMs()));
    clock.advanceBy(1s);
    EXPECT_FALSE(view->isFlashing());

    // A tap opens the row's detail page.
    const QRect first = view->visualRect(view->model()->index(44, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(navigation->pushed.size(), 1);
    EXPECT_EQ(navigation->pushed.first().first, MarketDetailRoute::routeName());
    const auto request = navigation->pushed.first().second.value<MarketDetailRequest>();
    EXPECT_EQ(request.item.ticker, QStringLiteral("FX45"));
    EXPECT_EQ(request.market, MarketType::forex);
}

TEST_F(MarketListPageTest, APullFromTheTopReloadsTheFirstPageOfAShortOrALongList)
{
    struct Case {
        const char *name;
        int tickers;
        int width, height;
    };
    const Case cases[] = {
        {"five rows, nothing to scroll", 5, 393, 851},
        {"two pages of rows", 45, 393, 851},
        {"two pages of cards", 45, 1280, 800},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The last case's list went with its window: this one starts afresh.
        QCoreApplication::sendPostedEvents();
        tickers = each.tickers;
        auto *page = new MarketListPage(MarketType::forex);
        const auto window = windowOf(page, each.width, each.height);
        MarketListLogic &logic = logicOf(*page);
        QuoteListView *view = page->list()->listView();
        const int firstPage = std::min(each.tickers, 20);
        ASSERT_TRUE(frameUntil([&] { return logic.list().size() == firstPage && !logic.loading()(); }));
        if (each.tickers > 20) {
            // A second page is listed, and the list is back at its top.
            QScrollBar *bar = view->verticalScrollBar();
            ASSERT_TRUE(frameUntil([&] { return bar->maximum() > 0; }));
            bar->setValue(bar->maximum());
            ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()(); }));
            bar->setValue(bar->minimum());
        }
        received->clear();

        pullDown(*view->viewport());
        EXPECT_TRUE(navigation->pushed.isEmpty()) << "a drag that became a pull opens no row";
        ASSERT_TRUE(frameUntil([&] { return !received->isEmpty() && !logic.loading()(); }));
        EXPECT_EQ(pagesAskedFor(), QList<qint64>{1});
        EXPECT_EQ(logic.list().size(), firstPage);
        EXPECT_EQ(logic.nextPage(), 2);
        // The reload is not waited for: the pull is over already.
        EXPECT_FALSE(page->pullToRefresh()->gesture().isRefreshing());
        EXPECT_FALSE(page->pullToRefresh()->indicator()->isVisible());
    }
}

TEST_F(MarketListPageTest, ADesktopWindowShowsAGridOfCardsAndAPageSharesItsController)
{
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 1600, 900);
    MarketListLogic &logic = logicOf(*page);
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 20; }));
    QuoteListView *view = page->list()->listView();
    EXPECT_TRUE(view->showsCards());
    EXPECT_EQ(view->gridSize().height(), 184 + 12) << "forex cards are 184 high, 12 apart";
    EXPECT_LE(view->gridSize().width(), 250 + 12);
    // A second view of the same market finds the same controller.
    MarketListWithoutPageWidget other(MarketType::forex, {});
    EXPECT_EQ(&other.logic(), &logic);
}

// A quote list no view shows any longer goes with its last view (a narrow
// window's face let go behind a desktop one kept its lists following every
// quote); a list page made again starts a fresh one.
TEST_F(MarketListPageTest, TheLastViewOfAQuoteListLetsItsControllerGo)
{
    const QString tag = MarketListLogic::containerTag(MarketType::forex, false);
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 390, 844);
    ASSERT_TRUE(frameUntil([&] { return logicOf(*page).list().size() == 20; }));
    const std::weak_ptr<MarketListLogic> first = DependencyContainer::instance().find<MarketListLogic>(tag);
    auto other = std::make_unique<MarketListWithoutPageWidget>(MarketType::forex, MarketListWithoutPageWidget::Options{});
    delete page;
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(first.expired()) << "a view still shows the list";
    EXPECT_TRUE(DependencyContainer::instance().isRegistered<MarketListLogic>(tag));
    other.reset();
    EXPECT_FALSE(first.expired()) << "the list goes only once its views and their children are gone";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(DependencyContainer::instance().isRegistered<MarketListLogic>(tag));
    pushQuote(QStringLiteral("FX1"));

    auto *again = new MarketListPage(MarketType::forex);
    const auto secondWindow = windowOf(again, 390, 844);
    EXPECT_TRUE(frameUntil([&] { return logicOf(*again).list().size() == 20; })) << "a fresh list loads its first page";
}


} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

// The cards of a row take the whole width: no strip is left at the right,
// with or without a scroll bar showing.
TEST_F(MarketListPageTest, TheCardsOfARowFillTheWidthAtEveryDesktopSize)
{
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 1280, 800);
    MarketListLogic &logic = logicOf(*page);
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 20; }));
    QuoteListView *view = page->list()->listView();
    for (const int width : {1280, 1500, 1600, 1920}) {
        SCOPED_TRACE(width);
        window->resize(width, 1080);
        int frames = 0;
        frameUntil([&] { return ++frames > 3; });
        ASSERT_TRUE(view->showsCards());
        const int top = view->visualRect(view->model()->index(0, 0)).top();
        int columns = 0;
        int right = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            if (cell.top() != top)
                break;
            ++columns;
            right = std::max(right, cell.right());
        }
        EXPECT_LE(view->gridSize().width(), MarketListLayout::maxCardWidth(width) + MarketListLayout::gridSpacing);
        EXPECT_GE(right + 1 + view->gridSize().width() / 2, view->viewport()->width())
            << columns << " columns of " << view->gridSize().width() << " leave a strip";
    }
}


} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

// A list under another page remembers what changed but steps no display
// frames; shown again, it steps the flashes still under way, then stops.
TEST_F(MarketListPageTest, AHiddenListStepsNoFramesAndPicksUpItsFlashesWhenShown)
{
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 393, 851);
    MarketListLogic &logic = logicOf(*page);
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 20 && !logic.loading()(); }));
    QuoteListView *view = page->list()->listView();
    clock.advanceBy(1s);
    ASSERT_FALSE(view->isFlashing());

    page->hide();
    const quint64 before = view->steppedFrames();
    pushQuote(QStringLiteral("FX1"));
    for (int frame = 0; frame < 10; ++frame)
        clock.advanceBy(20ms);
    EXPECT_TRUE(view->flashAt(0)->isFlashing(Clock::current().nowMs())) << "the change is remembered";
    EXPECT_EQ(view->steppedFrames(), before) << "no frames while hidden";

    page->show();
    clock.advanceBy(20ms);
    EXPECT_GT(view->steppedFrames(), before);
    clock.advanceBy(1s);
    EXPECT_FALSE(view->isFlashing());
    const quint64 atRest = view->steppedFrames();
    clock.advanceBy(200ms);
    EXPECT_EQ(view->steppedFrames(), atRest) << "a list at rest steps no frames";
}

// What a change shows repaints with the next display frame, together with
// the flashes under way, so that a list under a feed paints once a frame
// however its announcements fall between the frames.
TEST_F(MarketListPageTest, AListUnderAFeedPaintsAtMostOnceADisplayFrame)
{
    auto *page = new MarketListPage(MarketType::forex);
    const auto window = windowOf(page, 393, 851);
    MarketListLogic &logic = logicOf(*page);
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 20 && !logic.loading()(); }));
    QuoteListView *view = page->list()->listView();
    clock.advanceBy(1s);
    struct FramesOfPaints : QObject {
        std::map<quint64, int> paints;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[Clock::current().displayFrame()];
            return false;
        }
    } counted;
    view->viewport()->installEventFilter(&counted);
    // A quote every 6 ms of the test's clock for over a second, the events
    // of each step handled as they come.
    for (int step = 0; step < 200; ++step) {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(0);
        quote.ticker = QStringLiteral("FX%1").arg(step % 8 + 1);
        // A price that moves every time.
        const QByteArray ask = "1." + QByteArray::number(200 + step);
        quote.ask = Decimal::parse(QByteArrayView(ask));
        quote.bid = Decimal::parse(QByteArrayView("1.0"));
        eventBus().fire(MarketQuoteEvent(quote));
        drainBus();
        clock.advanceBy(6ms);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(counted.paints.empty());
    const auto most = std::max_element(counted.paints.cbegin(), counted.paints.cend(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    EXPECT_EQ(most->second, 1) << "display frame " << most->first;
    EXPECT_GT(counted.paints.size(), 20U) << "the flashes and changes showed frame after frame";
}

// What a widget paints, gathered.
struct PaintedArea : QObject {
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A page landing below the rows on screen leaves them alone: the view
// paints nothing of them, over a ground of its own that scrolls by moving
// pixels.
TEST_F(MarketListPageTest, APageLandingBelowTheRowsOnScreenRepaintsNoneOfThem)
{
    const CardList list = openScrollingCardList(1280, 520);
    ASSERT_TRUE(list.listed);
    const auto &window = list.window;
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    QScrollBar *bar = view->verticalScrollBar();
    EXPECT_TRUE(view->viewport()->autoFillBackground());
    EXPECT_EQ(view->viewport()->palette().color(view->viewport()->backgroundRole()),
              window->palette().color(window->backgroundRole()));

    PaintedArea area;
    view->viewport()->installEventFilter(&area);
    const int end = bar->maximum();
    startDetached(logic.getList(), QStringLiteral("the test's next page"));
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()() && bar->maximum() > end; }));
    clock.advanceBy(100ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.painted.isEmpty()) << area.painted.boundingRect().width() << "x"
                                        << area.painted.boundingRect().height();
    EXPECT_EQ(bar->value(), 0);
}

// The rows of a page landing within a screen below the list's screen are
// drawn ahead beside it: scrolling down onto them copies their cards, and
// the list looks as a whole repaint paints it.
TEST_F(MarketListPageTest, ACardsPageLandingBelowTheScreenIsDrawnAheadForTheScrollOntoIt)
{
    const CardList list = openScrollingCardList(1280, 600);
    ASSERT_TRUE(list.listed);
    const auto &window = list.window;
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    QScrollBar *bar = view->verticalScrollBar();
    // Every card of the first page painted once, at the top and the end.
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    const qsizetype keptBefore = view->cardPictures().kept();

    startDetached(logic.getList(), QStringLiteral("the test's next page"));
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()(); }));
    const QRect screen = view->viewport()->rect();
    int within = 0;
    for (int row = 20; row < 40; ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        EXPECT_FALSE(cell.intersects(screen)) << "the second page lands below the screen";
        within += cell.top() <= screen.bottom() + screen.height() ? 1 : 0;
    }
    ASSERT_GT(within, 0);
    ASSERT_TRUE(frameUntil([&] { return view->cardPictures().kept() - keptBefore == within; }))
        << "the cards within a screen below are drawn ahead";

    const qsizetype drawnBefore = view->cardPictures().drawnForPaints();
    bar->setValue(bar->value() + screen.height());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    EXPECT_EQ(view->cardPictures().drawnForPaints(), drawnBefore);
    EXPECT_TRUE(looksAsAWholeRepaint(*window, *view->viewport()));
}

// A page's logos arrive one by one after its rows landed, often while
// the next page lands: each repaints the rows that show it, never the
// rows already on screen.
TEST_F(MarketListPageTest, ALogoThatArrivesRepaintsOnlyTheRowsShowingIt)
{
    serveLogos();
    const CardList list = openCardList(1920, 1080);
    ASSERT_TRUE(list.listed);
    const auto &window = list.window;
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    clock.advanceBy(1s);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    QRegion firstPage;
    for (int row = 0; row < 20; ++row)
        firstPage += view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect();

    PaintedArea area;
    view->viewport()->installEventFilter(&area);
    startDetached(logic.getList(), QStringLiteral("the test's next page"));
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()(); }));
    int showing = 0;
    for (int row = 20; row < 40; ++row)
        showing += view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect()) ? 1 : 0;
    ASSERT_GT(showing, 0) << "the second page lands on screen";
    const auto arrived = [&] {
        const QList<MarketListItem> rows = logic.list();
        for (int row = 20; row < 40; ++row) {
            if (!view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect()))
                continue;
            if (NetworkImageLoader::shared().cached(QUrl(rows[row].logo)).isNull())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(frameUntil(arrived)) << "the logos of the rows on screen";
    clock.advanceBy(100ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    EXPECT_FALSE(area.painted.isEmpty());
    EXPECT_TRUE((area.painted & firstPage).isEmpty())
        << (area.painted & firstPage).boundingRect().height() << " px high of the first page's rows repainted";
    EXPECT_TRUE(looksAsAWholeRepaint(*window, *view->viewport())) << "the logos show on their rows";
}

// A page landing on screen in the desktop grid is drawn ahead off the UI
// thread: each of its cards that shows is copied at its first paint and
// stays kept, and the list looks as a whole repaint paints it.
TEST_F(MarketListPageTest, ACardsPageLandingOnScreenIsDrawnAheadAndLooksAsAWholeRepaint)
{
    const CardList list = openCardList(1920, 1080);
    ASSERT_TRUE(list.listed);
    const auto &window = list.window;
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    ASSERT_TRUE(view->visualRect(view->model()->index(19, 0)).isValid());
    clock.advanceBy(1s);
    QCoreApplication::processEvents();
    const qsizetype copiedBefore = view->cardPictures().copied();
    const qsizetype keptBefore = view->cardPictures().kept();

    startDetached(logic.getList(), QStringLiteral("the test's next page"));
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()(); }));
    clock.advanceBy(200ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
    int showing = 0;
    for (int row = 20; row < 40; ++row)
        showing += view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect()) ? 1 : 0;
    ASSERT_GT(showing, 0);
    // The first page's cards the append repaints beside them are copies too.
    EXPECT_GE(view->cardPictures().copied() - copiedBefore, showing);
    EXPECT_GE(view->cardPictures().kept() - keptBefore, showing);

    EXPECT_TRUE(looksAsAWholeRepaint(*window, *view->viewport()));
}

// The grid's scroll bar stands in a room kept for it: when it comes with
// the first page that overflows, the viewport keeps its size and the rows
// already on screen are not painted again. The bar scrolls the list and
// follows it.
TEST_F(MarketListPageTest, TheGridsScrollBarComesWithAPageWithoutRepaintingTheRowsOnScreen)
{
    const CardList list = openCardList(1920, 1080);
    ASSERT_TRUE(list.listed);
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    QScrollBar *scrolling = view->verticalScrollBar();
    auto *gridBar = view->findChild<QScrollBar *>(QStringLiteral("quoteGridScrollBar"));
    ASSERT_NE(gridBar, nullptr);
    // The first page laid out (asking a row's place lays it out) and shown.
    ASSERT_TRUE(view->visualRect(view->model()->index(19, 0)).isValid());
    clock.advanceBy(1s);
    QCoreApplication::processEvents();
    ASSERT_EQ(scrolling->maximum(), 0) << "the first page fits";
    EXPECT_FALSE(gridBar->isVisible());
    const QSize viewport = view->viewport()->size();

    PaintedArea area;
    view->viewport()->installEventFilter(&area);
    startDetached(logic.getList(), QStringLiteral("the test's next page"));
    ASSERT_TRUE(frameUntil([&] { return logic.list().size() == 40 && !logic.loading()() && scrolling->maximum() > 0; }));
    // Past the list's own delayed layout after a resize, had there been one.
    clock.advanceBy(200ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gridBar->isVisible());
    EXPECT_EQ(view->viewport()->size(), viewport);
    EXPECT_FALSE(gridBar->geometry().intersects(view->viewport()->geometry()));
    QRegion firstPage;
    for (int row = 0; row < 20; ++row)
        firstPage += view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect();
    const QRegion repainted = area.painted & firstPage;
    EXPECT_TRUE(repainted.isEmpty()) << repainted.boundingRect().width() << "x" << repainted.boundingRect().height();

    gridBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(scrolling->value(), 0);
    EXPECT_EQ(gridBar->value(), scrolling->value());
    scrolling->setValue(0);
    EXPECT_EQ(gridBar->value(), 0);
}

} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

// Rows inserted make the list forget where every row is until its layout
// runs. A paint asked for before a page landed and delivered before that
// layout (the strip a scroll uncovered, the rows a change dirtied) shows
// the rows, not empty cells that the layout of an append leaves alone.
TEST_F(MarketListPageTest, APaintDeliveredBeforeTheLayoutOfALandedPageShowsTheRows)
{
    struct Case {
        const char *what;
        std::function<void(QuoteListView &)> dirty;
    };
    const std::vector<Case> cases = {
        {"a scroll back up uncovering a strip",
         [](QuoteListView &view) { view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 90); }},
        {"a repaint of every row on screen", [](QuoteListView &view) { view.viewport()->update(); }},
    };
    const CardList list = openCardList(1280, 520);
    ASSERT_TRUE(list.listed);
    const auto &window = list.window;
    MarketListLogic &logic = logicOf(*list.page);
    QuoteListView *view = list.view;
    QScrollBar *bar = view->verticalScrollBar();
    int landed = 20;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(frameUntil([&] { return bar->maximum() > 90; }));
        // The rows the test added before get their quotes over the socket
        // (on screen now): they are in before the paint, so that the screen
        // and a fresh paint show the same data.
        ASSERT_TRUE(frameUntil([&] {
            const QList<MarketListItem> rows = logic.list();
            return std::all_of(rows.begin() + std::min<qsizetype>(20, rows.size()), rows.end(),
                               [](const MarketListItem &row) { return !row.change.isZero(); });
        }));
        bar->setValue(bar->maximum());
        clock.advanceBy(1s);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);

        each.dirty(*view);
        for (const int end = landed + 20; landed < end; ++landed) {
            MarketListItem row;
            row.ticker = QStringLiteral("FX%1").arg(landed + 1);
            row.name = QStringLiteral("Pair %1").arg(landed + 1);
            row.ask = Decimal::parse(QByteArrayView("1.1"));
            row.bid = Decimal::parse(QByteArrayView("1.0"));
            logic.rows().upsert(row);
        }
        // The paint comes before the list's delayed layout.
        QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
        clock.advanceBy(200ms);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
        EXPECT_TRUE(looksAsAWholeRepaint(*window, *view->viewport()));
    }
}

// A plain list of the same size and viewport, whose style sheet
// background the style paints itself at every repaint.
class StylePaintedList final : public QListView {
public:
    explicit StylePaintedList(const QuoteListView &like, QWidget *parent) : QListView(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(like.size());
        const QRect inner = like.viewport()->geometry();
        setViewportMargins(inner.left(), inner.top(), like.width() - inner.right() - 1, like.height() - inner.bottom() - 1);
        viewport()->setAutoFillBackground(true);
        viewport()->setPalette(like.viewport()->palette());
    }
};

// Beside its opaque viewport, a list under the application's style sheet
// copies the style's background and border from a picture drawn once for
// its size and look, so a repaint of the grid's bar (each wheel notch and
// each page) no longer has the style fill the whole list. Its margins look
// as the style paints them, in both schemes and after a resize.
TEST_F(MarketListPageTest, AStyleSheetBackgroundBesideTheCardsIsDrawnOnceAndLooksAsTheStylePaintsIt)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::light ? "light" : "dark");
        const CardList list = openCardList(1280, 800);
        ASSERT_TRUE(list.listed);
        list.window->setStyleSheet(themeStyleSheet(*buildAppTheme(brightness)));
        QuoteListView *view = list.view;
        const KeptStyledBackground &kept = view->styledBackground();
        ASSERT_TRUE(frameUntil([&] { return view->viewport()->testAttribute(Qt::WA_OpaquePaintEvent); }));
        EXPECT_TRUE(kept.takenOver());
        EXPECT_FALSE(view->testAttribute(Qt::WA_StyledBackground)) << "the style no longer paints it";

        // What the window shows of a widget, from its backing store.
        QWidget &window = *list.window;
        const auto onScreen = [&](const QWidget &widget) {
            const QPoint at = widget.mapTo(&window, QPoint());
            return window.screen()
                ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The list's margins, beside its viewport and its bar, against a
        // plain list in its place that the style paints.
        const auto looksAsTheStylePaintsIt = [&] {
            QImage expected;
            {
                StylePaintedList reference(*view, view->parentWidget());
                reference.setGeometry(view->geometry());
                reference.show();
                reference.raise();
                QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
                expected = onScreen(reference);
            }
            view->update();
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            const QImage shown = onScreen(*view);
            QRegion margins = QRegion(view->rect()) - view->viewport()->geometry();
            if (const auto *bar = view->findChild<QScrollBar *>(QStringLiteral("quoteGridScrollBar")); bar->isVisible())
                margins -= bar->geometry();
            if (margins.isEmpty() || expected.size() != shown.size())
                return false;
            for (const QRect &rect : margins) {
                if (expected.copy(rect) != shown.copy(rect))
                    return false;
            }
            return true;
        };
        view->update();
        ASSERT_TRUE(frameUntil([&] { return kept.drawn() > 0; }));
        EXPECT_TRUE(looksAsTheStylePaintsIt());

        // The bar's room repainted again and again: copies, no new picture.
        const qsizetype drawn = kept.drawn();
        for (int i = 0; i < 3; ++i) {
            view->update(QRect(view->width() - 12, 0, 12, view->height()));
            clock.advanceBy(20ms);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(list.window.get(), QEvent::UpdateRequest);
        }
        EXPECT_EQ(kept.drawn(), drawn);

        list.window->resize(1500, 900);
        ASSERT_TRUE(frameUntil([&] { return kept.drawn() > drawn; }));
        EXPECT_TRUE(looksAsTheStylePaintsIt());
    }
}

// Without a style sheet background the style's own paint is left alone.
TEST_F(MarketListPageTest, AListWithoutAStyleSheetBackgroundKeepsNoPicture)
{
    const CardList list = openCardList(1280, 800);
    ASSERT_TRUE(list.listed);
    EXPECT_FALSE(list.view->styledBackground().takenOver());
    list.view->grab();
    EXPECT_EQ(list.view->styledBackground().drawn(), 0);
}

} // namespace
} // namespace tavrin::test
