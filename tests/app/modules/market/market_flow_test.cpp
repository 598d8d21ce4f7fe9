#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_backend_fixture.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_page.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_route.h"
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

// Keeps what each push asked for.
class PushedPages final : public AppNavigation {
public:
    QList<std::pair<QString, QVariant>> pushed;
    void push(const QString &route, const QVariant &arguments) override { pushed.append({route, arguments}); }
    void replaceAll(const QString &, const QVariant &) override {}
    bool back() override { return false; }
    QString currentRouteName() const override { return {}; }
};

// The market pages of issue 58 against the local back end on the virtual
// clock, signed in as the demo account with prices moving: the forex list
// pages to its end while its quotes flash, a row opens its detail page and
// the list keeps its scroll; on the stock page the indices move and a board
// opens its industry, which pages to "BottomEnd" and opens a stock. At a
// desktop size and in the compact face (below 960).
class MarketFlowTest : public MarketDashboardBackendFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        MarketDashboardBackendFixture::SetUp();
        // In place of the fixture's, which keeps no arguments.
        DependencyContainer::instance().remove<AppNavigation>({}, true);
        DependencyContainer::instance().put<AppNavigation>(pushes);
        column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        window->resize(GetParam());
    }

    void TearDown() override
    {
        delete shown;
        shown = nullptr;
        settle();
        MarketDashboardBackendFixture::TearDown();
    }

    void showPage(QWidget *page)
    {
        delete shown;
        shown = page;
        column->addWidget(page);
        settle();
    }

    template <typename T>
    T pushedArgument(const QString &route) const
    {
        for (const auto &[name, arguments] : pushes->pushed)
            if (name == route)
                return arguments.template value<T>();
        return {};
    }

    // The trader's wheel, a notch down over the widget.
    void wheelDown(QWidget *over)
    {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(0, -120), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &wheel);
    }

    bool compact() const { return GetParam().width() < 960; }

    std::shared_ptr<PushedPages> pushes = std::make_shared<PushedPages>();
    QVBoxLayout *column = nullptr;
    QWidget *shown = nullptr;
};

TEST_P(MarketFlowTest, TheForexListPagesToItsEndWhileQuotesFlashAndARowOpensItsDetail)
{
    auto *page = new MarketListPage(MarketType::forex);
    showPage(page);
    MarketListLogic &logic = page->list()->logic();
    QuoteListView *view = page->list()->listView();
    EXPECT_EQ(view->showsCards(), !compact());
    ASSERT_TRUE(stepUntil([&] { return logic.list().size() >= 20 && !logic.loading()(); })) << "the first page";

    // Scrolled to its end page after page, until a page adds nothing.
    qsizetype before = 0;
    int pages = 1;
    while (before != logic.list().size() && pages < 20) {
        before = logic.list().size();
        for (int notch = 0; notch < 40 && view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum(); ++notch)
            wheelDown(view->viewport());
        const qint64 asked = logic.nextPage();
        wheelDown(view->viewport());
        stepUntil([&] { return !logic.loading()() && (logic.nextPage() != asked || logic.list().size() == before); });
        ++pages;
    }
    EXPECT_GT(logic.list().size(), 20) << "the demo market has more than one page of pairs";
    EXPECT_LT(pages, 20) << "the list never ended";
    const qsizetype all = logic.list().size();
    // One more notch at the end asks nothing new.
    wheelDown(view->viewport());
    step(500ms);
    EXPECT_EQ(logic.list().size(), all);

    // Quotes of the moving market flash their rows.
    EXPECT_TRUE(stepUntil([&] { return view->isFlashing(); })) << "no row flashed while prices moved";

    // A tap on the last row opens its detail page; the list keeps its scroll.
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    const QModelIndex last = view->model()->index(int(all - 1), 0);
    view->scrollTo(last);
    // Reaching the end asks once more; its empty answer takes the spinner away.
    ASSERT_TRUE(stepUntil([&] { return !logic.loading()(); }));
    step();
    const int atTap = view->verticalScrollBar()->value();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
    const auto request = pushedArgument<MarketDetailRequest>(MarketDetailRoute::routeName());
    EXPECT_EQ(request.market, MarketType::forex);
    EXPECT_EQ(request.item.ticker, logic.list().last().ticker);
    window->hide();
    step();
    window->show();
    step();
    EXPECT_EQ(view->verticalScrollBar()->value(), atTap) << "back from the detail page, the list keeps its scroll";
}

TEST_P(MarketFlowTest, TheStockPageMovesItsIndicesAndABoardPagesToBottomEndAndOpensAStock)
{
    auto *stocks = new StockPage({});
    showPage(stocks);
    StockLogic &logic = stocks->logic();
    ASSERT_TRUE(stepUntil([&] { return !logic.isLoading() && !logic.industryList().isEmpty(); }));

    // The index strip's texts change as the market moves.
    const auto indexTexts = [&] {
        QStringList texts;
        for (const QLabel *label : stocks->indexList()->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    ASSERT_TRUE(stepUntil([&] { return !indexTexts().isEmpty(); }));
    const QStringList first = indexTexts();
    EXPECT_TRUE(stepUntil([&] { return indexTexts() != first; })) << "the indices do not move";

    // The board of more than one page.
    QWidget *board = nullptr;
    for (const ElidedTextLabel *name : stocks->findChildren<ElidedTextLabel *>(QStringLiteral("industryName")))
        if (name->text() == QStringLiteral("Health Care"))
            board = name->parentWidget();
    ASSERT_NE(board, nullptr) << "no Health Care board";
    stocks->scrollArea()->ensureWidgetVisible(board);
    settle();
    QTest::mouseClick(board, Qt::LeftButton, {}, board->rect().center());
    const auto industry = pushedArgument<IndustryDetailRequest>(IndustryDetailRoute::routeName());
    ASSERT_EQ(industry.industryId, QStringLiteral("ind-health"));

    // The route's page, as the navigation builds it.
    const RouteDefinition route = IndustryDetailRoute::route(DependencyContainer::instance());
    route.binding(DependencyContainer::instance(), QVariant::fromValue(industry));
    auto *page = static_cast<IndustryDetailPage *>(route.page(QVariant::fromValue(industry)).release());
    showPage(page);
    IndustryDetailLogic &detail = page->logic();
    ASSERT_TRUE(stepUntil([&] { return !detail.loading()() && detail.stocks().size() == IndustryDetailLogic::pageSize; }));
    QLabel *end = nullptr;
    for (int turn = 0; turn < 10 && !end; ++turn) {
        QScrollBar *bar = page->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        stepUntil([&] { return !detail.loading()(); });
        step();
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("industryBottomEnd")))
            if (label->isVisibleTo(window.get()))
                end = label;
    }
    ASSERT_NE(end, nullptr) << "the industry never shows its end";
    EXPECT_TRUE(detail.noMore()());
    EXPECT_GT(detail.stocks().size(), IndustryDetailLogic::pageSize);

    // A stock row opens the stock's detail page.
    QWidget *row = nullptr;
    for (QWidget *tile : page->findChildren<QWidget *>(QStringLiteral("industryStockRow")))
        if (tile->isVisibleTo(window.get()))
            row = tile;
    ASSERT_NE(row, nullptr);
    page->list()->ensureWidgetVisible(row);
    settle();
    pushes->pushed.clear();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    const auto request = pushedArgument<MarketDetailRequest>(MarketDetailRoute::routeName());
    EXPECT_EQ(request.market, MarketType::stock);
    EXPECT_TRUE(request.item.ticker.startsWith(QStringLiteral("LS"))) << request.item.ticker.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faces, MarketFlowTest, ::testing::Values(QSize(1600, 900), QSize(393, 851)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return info.param.width() < 960 ? std::string("Compact") : std::string("Desktop");
                         });

} // namespace
} // namespace tavrin::test
