#include "app/modules/home/widgets/marketplace/market_backtest_curve.h"
#include "app/modules/home/widgets/marketplace/market_catalogue_criteria.h"
#include "app/modules/home/widgets/marketplace/market_catalogue_layout.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/widgets/marketplace/market_wave_band.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

QString sent(const MarketCatalogueQuery &query)
{
    return QString::fromUtf8(Json::compact(JsonValue(query.toJson()))) + (query.favoritesOnly ? QStringLiteral(" favourites") : QString());
}

TEST(MarketCatalogueCriteriaTest, EveryChangeGivesItsQuery)
{
    const struct {
        const char *name;
        std::function<void(MarketCatalogueCriteria &)> change;
        const char *text;
        const char *query;
    } cases[] = {
        {"default", [](MarketCatalogueCriteria &) {}, "", R"({"query":"","sort":"TRENDING"})"},
        {"text is trimmed when sent", [](MarketCatalogueCriteria &) {}, " rsi ", R"({"query":"rsi","sort":"TRENDING"})"},
        {"free", [](auto &c) { c.chooseCategory(QStringLiteral("免费")); }, "", R"({"query":"","sort":"TRENDING","pricing":"FREE"})"},
        {"paid", [](auto &c) { c.chooseCategory(QStringLiteral("付费")); }, "", R"({"query":"","sort":"TRENDING","pricing":"PAID"})"},
        {"code", [](auto &c) { c.chooseCategory(QStringLiteral("代码模型")); }, "", R"({"query":"","sort":"TRENDING","kind":"PYTHON"})"},
        {"no code", [](auto &c) { c.chooseCategory(QStringLiteral("无代码模型")); }, "", R"({"query":"","sort":"TRENDING","kind":"VISUAL"})"},
        {"signals send an empty id list", [](auto &c) { c.chooseCategory(QStringLiteral("信号模型")); }, "",
         R"({"query":"","sort":"TRENDING","ids":[]})"},
        {"favourites send no kind or pricing", [](auto &c) { c.chooseCategory(QStringLiteral("我的收藏")); }, "",
         R"({"query":"","sort":"TRENDING"} favourites)"},
        {"newest", [](auto &c) { c.chooseSort(QStringLiteral("最新发布")); }, "", R"({"query":"","sort":"NEWEST"})"},
        {"most installed", [](auto &c) { c.chooseSort(QStringLiteral("安装最多")); }, "", R"({"query":"","sort":"MOST_INSTALLED"})"},
        {"an unknown sort trends", [](auto &c) { c.chooseSort(QStringLiteral("x")); }, "", R"({"query":"","sort":"TRENDING"})"},
        {"asset", [](auto &c) { c.toggleAsset(QStringLiteral("forex")); }, "", R"({"query":"","sort":"TRENDING","asset":"forex"})"},
        {"the chosen asset again clears it",
         [](auto &c) {
             c.toggleAsset(QStringLiteral("forex"));
             c.toggleAsset(QStringLiteral("forex"));
         },
         "", R"({"query":"","sort":"TRENDING"})"},
        {"featured clears the asset",
         [](auto &c) {
             c.chooseCategory(QStringLiteral("免费"));
             c.toggleAsset(QStringLiteral("stock"));
             c.chooseFeatured();
         },
         "", R"({"query":"","sort":"TRENDING"})"},
        {"clearing filters keeps sort and period",
         [](auto &c) {
             c.chooseSort(QStringLiteral("最新发布"));
             c.choosePeriod(QStringLiteral("1Y"));
             c.chooseCategory(QStringLiteral("代码模型"));
             c.toggleAsset(QStringLiteral("etf"));
             c.clearFilters();
             EXPECT_EQ(c.period(), QStringLiteral("1Y"));
         },
         "", R"({"query":"","sort":"NEWEST"})"},
        {"the period is not part of the query", [](auto &c) { c.choosePeriod(QStringLiteral("3M")); }, "",
         R"({"query":"","sort":"TRENDING"})"},
    };
    for (const auto &test : cases) {
        MarketCatalogueCriteria criteria;
        test.change(criteria);
        EXPECT_EQ(sent(criteria.query(QString::fromUtf8(test.text))), QString::fromUtf8(test.query)) << test.name;
    }
    MarketCatalogueCriteria fresh;
    EXPECT_TRUE(fresh.featured());
    EXPECT_EQ(fresh.category(), QStringLiteral("全部模型"));
}

TEST(MarketCatalogueCriteriaTest, AssetChipsFollowTheMarketsOnceInTheirOrder)
{
    const auto keys = [](const QStringList &markets) {
        QStringList shown;
        for (const MarketAssetChip &chip : MarketCatalogueCriteria::assets(markets))
            shown << chip.key + QLatin1Char('=') + chip.text;
        return shown.join(QLatin1Char(' '));
    };
    EXPECT_EQ(keys({}), QString());
    EXPECT_EQ(keys({QStringLiteral("forex"), QStringLiteral("moon"), QStringLiteral("stock"), QStringLiteral("forex"),
                    QStringLiteral("etf")}),
              QStringLiteral("forex=外汇 stock=股票 etf=ETF"));

    MarketCatalogueCriteria criteria;
    criteria.toggleAsset(QStringLiteral("crypto"));
    EXPECT_FALSE(criteria.dropAssetOutside({QStringLiteral("crypto")}));
    EXPECT_TRUE(criteria.dropAssetOutside({QStringLiteral("stock")}));
    EXPECT_FALSE(criteria.asset().has_value());
}

TEST(MarketCatalogueLayoutTest, BreakpointsAndCardGrid)
{
    const struct {
        int width;
        int columns;
        int cardWidth;
        bool statistics;
        int search;
        bool oneSortRow;
    } cases[] = {
        {569, 1, 569, false, 569, false}, {570, 2, 278, false, 570, false}, {649, 2, 317, false, 649, false},
        {650, 2, 318, false, 650, true}, {899, 2, 442, false, 899, true}, {900, 3, 290, true, 477, true},
    };
    for (const auto &test : cases) {
        EXPECT_EQ(MarketCatalogueLayout::columns(test.width), test.columns) << test.width;
        EXPECT_EQ(MarketCatalogueLayout::cardWidth(test.width), test.cardWidth) << test.width;
        EXPECT_EQ(MarketCatalogueLayout::showsStatistics(test.width), test.statistics) << test.width;
        EXPECT_EQ(MarketCatalogueLayout::searchWidth(test.width), test.search) << test.width;
        EXPECT_EQ(MarketCatalogueLayout::sortInOneRow(test.width), test.oneSortRow) << test.width;
    }
    EXPECT_FALSE(MarketCatalogueLayout::sidebarBeside(1099));
    EXPECT_EQ(MarketCatalogueLayout::mainColumnWidth(1099), 1099);
    EXPECT_EQ(MarketCatalogueLayout::mainColumnWidth(1100), 1100 - 256 - 20);
    EXPECT_EQ(MarketCatalogueLayout::cardRect(4, 900), QRect(304, 236, 290, 222));
    EXPECT_EQ(MarketCatalogueLayout::gridHeight(0, 900), 0);
    EXPECT_EQ(MarketCatalogueLayout::gridHeight(4, 900), 2 * 222 + 14);
}

JsonArray equityRows(const char *json)
{
    return Json::parse(QByteArrayView(json)).toArray();
}

TEST(MarketBacktestCurveTest, PointsFromTheEquityRows)
{
    const struct {
        const char *rows;
        QList<QPointF> points;
    } cases[] = {
        {R"([{"equity":1},{"equity":3},{"equity":2}])", {{0, 40}, {150, 8}, {300, 24}}},
        {R"([{"equity":100},{"equity":"101.5"},{},{"equity":99}])", {{0, 27.2}, {150, 8}, {300, 40}}},
        {R"([{"equity":100},{"equity":100},{"equity":100}])", {{0, 24}, {150, 24}, {300, 24}}},
        {R"([{"equity":"nan"},{"equity":"x"},{"equity":5}])", {{150, 24}}},
        {R"([{"equity":"inf"},{"equity":null},{"equity":true}])", {}},
        {R"([])", {}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(MarketBacktestCurve::points(equityRows(test.rows), QSizeF(300, 48)), test.points) << test.rows;

    const MarketBacktestCurve curve(equityRows(R"([{"equity":1}])"), Qt::blue);
    EXPECT_FALSE(curve.shouldRepaint(MarketBacktestCurve(equityRows(R"([{"equity":1}])"), Qt::blue)));
    EXPECT_TRUE(curve.shouldRepaint(MarketBacktestCurve(equityRows(R"([{"equity":2}])"), Qt::blue)));
    EXPECT_TRUE(curve.shouldRepaint(MarketBacktestCurve(equityRows(R"([{"equity":1}])"), Qt::red)));
}

TEST(MarketWaveBandTest, TwentySevenLinesWithOneEmphasised)
{
    const QList<MarketWaveLine> lines = marketWaveLines(QSizeF(600, 108));
    ASSERT_EQ(lines.size(), 27);
    for (int i = 0; i < 27; ++i) {
        const MarketWaveLine &line = lines[i];
        ASSERT_EQ(line.path.size(), 111);
        const double rest = 0.62 * 108 + (i - 13) * 1.8;
        EXPECT_NEAR(line.path.first().y(), rest, 1e-9);
        EXPECT_NEAR(line.path.last().y(), rest, 1e-9);
        EXPECT_DOUBLE_EQ(line.path.last().x(), 600);
        EXPECT_EQ(line.color.alpha(), i == 12 ? 204 : 41) << i;
        EXPECT_DOUBLE_EQ(line.width, i == 12 ? 1.8 : 0.65) << i;
    }
    EXPECT_EQ(lines[0].color.rgb(), QColor::fromRgb(0x006AFF).rgb());
    // The last line stops one step short of the end colour.
    EXPECT_NE(lines[26].color.rgb(), QColor::fromRgb(0x9965FF).rgb());
    EXPECT_NEAR(lines[12].path.first().y() - lines[13].path.first().y(), -1.8, 1e-9);
}

TEST(MarketCardFiguresTest, ReturnAndDrawdownFromTheBacktest)
{
    const struct {
        const char *backtest;
        bool has;
        const char *totalReturn;
        const char *drawdown;
        qsizetype rows;
    } cases[] = {
        {R"({"metrics":{"total_return":0.1234,"max_drawdown_ratio":0.05},"equity":[{"equity":1},{"equity":2}]})", true,
         "12.34%", "5.00%", 2},
        {R"({"metrics":{"total_return":"0.1","max_drawdown_ratio":"x"}})", true, "10.00%", "—", 0},
        {R"({"metrics":"none","equity":"none"})", true, "—", "—", 0},
        {nullptr, false, "—", "—", 0},
    };
    for (const auto &test : cases) {
        QuantMarketplaceModel model;
        if (test.backtest)
            model.backtest = Json::parse(QByteArrayView(test.backtest)).toObject();
        const MarketCardFigures figures = MarketCardFigures::of(model);
        const char *name = test.backtest ? test.backtest : "none";
        EXPECT_EQ(figures.hasBacktest, test.has) << name;
        EXPECT_EQ(figures.totalReturn, QString::fromUtf8(test.totalReturn)) << name;
        EXPECT_EQ(figures.maxDrawdown, QString::fromUtf8(test.drawdown)) << name;
        EXPECT_EQ(figures.equity.size(), test.rows) << name;
    }
}

} // namespace
} // namespace tavrin
