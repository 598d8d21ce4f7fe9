/*
 * Drives a model's detail page as a user would: show() builds a visible page for one kind of
 * model, clicks go to buttons found by object name, and the checks read the page's state, its
 * child widgets or the clipboard. What concerns the host (back, favourite, acquire) leaves the
 * page through callbacks, which the helper turns into counters. Tabs, toggles, following and the
 * gallery are handled by the page itself. The page gets its model directly, so no store or server
 * takes part.
 */
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A listing whose kind is the one thing a test varies, since the kind decides how the page shows
// its code. No return figures are set here, which is why the performance tab reads +0.00%.
QuantMarketplaceModel sampleModel(const QString &type)
{
    QuantMarketplaceModel model;
    // Ends up in the page's object name, model-detail-sample-macd.
    model.id = QStringLiteral("sample-macd");
    model.title = QStringLiteral("MACD 交叉");
    model.author = QStringLiteral("Tavrin 示例");
    model.type = type;
    model.asset = QStringLiteral("加密货币");
    model.summary = QStringLiteral("趋势跟随");
    model.status = QStringLiteral("已上架");
    model.installs = 1268;
    model.sample = true;
    model.color = MarketplaceColorRole::accent;
    return model;
}

// A page together with the number of times it called each of its host's callbacks.
struct Shown {
    std::unique_ptr<QuantModelDetail> page;
    int backs = 0;
    int favorites = 0;
    int acquisitions = 0;
};

// Builds the page at the given width and shows it. The counters live in the heap object beside the
// page, so the result has to be kept for as long as the page is used.
std::unique_ptr<Shown> show(const QString &type, int width = 1400)
{
    auto shown = std::make_unique<Shown>();
    // The callbacks hold this plain pointer. Handing the unique_ptr to the caller does not move
    // the object, so the pointer stays valid.
    Shown *counts = shown.get();
    shown->page = std::make_unique<QuantModelDetail>(QuantModelDetail::Options{.model = sampleModel(type),
                                                                                .favorite = false,
                                                                                .onBack = [counts] { ++counts->backs; },
                                                                                .onFavorite = [counts] { ++counts->favorites; },
                                                                                .onAcquire = [counts] { ++counts->acquisitions; }});
    shown->page->resize(width, 900);
    shown->page->show();
    return shown;
}

// Finds a push button at any depth by its object name, or returns null when the page has none of
// that name. Tests ask again for each use, so they do not depend on a button surviving a rebuild
// of its part of the page.
QPushButton *button(const QuantModelDetail &page, const QString &key)
{
    return page.findChild<QPushButton *>(key);
}

TEST(QuantModelDetailTest, HeaderActionsGoToTheHostAndTheHeartFollowsOnlyTheHost)
{
    const auto shown = show(QStringLiteral("代码模型"));
    QuantModelDetail &page = *shown->page;
    EXPECT_EQ(page.objectName(), QStringLiteral("model-detail-sample-macd"));
    EXPECT_EQ(page.tab(), QStringLiteral("模型概览"));
    EXPECT_FALSE(page.visualView());
    const auto *installs = page.findChild<FinancialText *>(QStringLiteral("model-detail-creator-安装量"));
    ASSERT_NE(installs, nullptr);
    EXPECT_EQ(installs->sourceText(), QStringLiteral("1,268"));

    QTest::mouseClick(button(page, QStringLiteral("model-detail-install")), Qt::LeftButton);
    QTest::mouseClick(button(page, QStringLiteral("model-detail-back")), Qt::LeftButton);
    QTest::mouseClick(button(page, QStringLiteral("model-detail-favorite")), Qt::LeftButton);
    EXPECT_EQ(shown->acquisitions, 1);
    EXPECT_EQ(shown->backs, 1);
    EXPECT_EQ(shown->favorites, 1);
    // The press reached the host, yet the tooltip still offers to add the favourite: it changes
    // with setFavorite(), so a host that refuses leaves the heart as it was.
    EXPECT_EQ(button(page, QStringLiteral("model-detail-favorite"))->toolTip(), fullDesktopText(QStringLiteral("收藏模型")));
    page.setFavorite(true);
    EXPECT_EQ(button(page, QStringLiteral("model-detail-favorite"))->toolTip(), fullDesktopText(QStringLiteral("取消收藏市场条目")));

    // Following lives on the page only.
    QTest::mouseClick(button(page, QStringLiteral("model-detail-follow")), Qt::LeftButton);
    EXPECT_TRUE(page.following());
    EXPECT_EQ(button(page, QStringLiteral("model-detail-follow"))->property("sourceText"), QStringLiteral("已关注"));
}

TEST(QuantModelDetailTest, TabsMetricsAndTheCodePreview)
{
    const auto shown = show(QStringLiteral("代码模型"));
    QuantModelDetail &page = *shown->page;
    // The compact code preview leads to the full one.
    QTest::mouseClick(button(page, QStringLiteral("model-detail-full-code")), Qt::LeftButton);
    EXPECT_EQ(page.tab(), QStringLiteral("模型源码"));
    EXPECT_NE(button(page, QStringLiteral("model-detail-copy-code")), nullptr);
    EXPECT_NE(page.findChild<QWidget *>(QStringLiteral("model-detail-code-lines")), nullptr);

    // Both tabs show their message under the same object name, so the text tells whether the tab
    // really changed.
    for (const auto &[tab, message] : {std::pair{"模型实盘", "尚未接入该模型的实盘账户与运行数据。"},
                                       std::pair{"用户评价", "演示评分仅用于页面展示，暂无真实用户评价。"}}) {
        QTest::mouseClick(button(page, QStringLiteral("model-tab-") + QString::fromUtf8(tab)), Qt::LeftButton);
        const auto *empty = page.findChild<FinancialText *>(QStringLiteral("model-detail-empty-message"));
        ASSERT_NE(empty, nullptr) << tab;
        EXPECT_EQ(empty->sourceText(), QString::fromUtf8(message));
    }

    QTest::mouseClick(button(page, QStringLiteral("model-tab-业绩表现")), Qt::LeftButton);
    ASSERT_NE(page.findChild<QWidget *>(QStringLiteral("model-metric-总收益率")), nullptr);
    QTest::mouseClick(button(page, QStringLiteral("model-toggle-模拟")), Qt::LeftButton);
    EXPECT_EQ(page.metricsSource(), QStringLiteral("模拟"));
    // findChild() also finds hidden widgets, so null means that the metric has left the page's
    // tree and is not merely out of sight.
    EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("model-metric-总收益率")), nullptr);
    QTest::mouseClick(button(page, QStringLiteral("model-toggle-回测")), Qt::LeftButton);
    // Looked up anew, as the earlier widget went away with the other source.
    const auto *total = page.findChild<FinancialText *>(QStringLiteral("model-metric-总收益率"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->sourceText(), QStringLiteral("+0.00%"));

    QTest::mouseClick(button(page, QStringLiteral("model-tab-模型参数")), Qt::LeftButton);
    QTest::mouseClick(button(page, QStringLiteral("model-detail-copy-parameters")), Qt::LeftButton);
    // The clipboard gets the raw JSON text, with no spaces added for reading.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(R"({"lookback":60,"vol_window":20,"max_weight":0.2,"stop_loss":0.05})"));
}

TEST(QuantModelDetailTest, KindsChooseTheCodeViewAndTheGalleryWraps)
{
    const auto visual = show(QStringLiteral("无代码模型"));
    // A no-code model opens on its visual rules; the toggle then brings up the Python lines for
    // the same model.
    EXPECT_TRUE(visual->page->visualView());
    EXPECT_NE(visual->page->findChild<QWidget *>(QStringLiteral("model-detail-visual-rules")), nullptr);
    QTest::mouseClick(button(*visual->page, QStringLiteral("model-toggle-Python 代码")), Qt::LeftButton);
    EXPECT_NE(visual->page->findChild<QWidget *>(QStringLiteral("model-detail-code-lines")), nullptr);

    const auto signal = show(QStringLiteral("信号模型"));
    EXPECT_NE(signal->page->findChild<QWidget *>(QStringLiteral("model-detail-signal-only")), nullptr);
    QTest::mouseClick(button(*signal->page, QStringLiteral("model-toggle-无代码可视化")), Qt::LeftButton);
    // A signal model shows the same notice under either toggle, as neither view has code or rules
    // to offer.
    EXPECT_NE(signal->page->findChild<QWidget *>(QStringLiteral("model-detail-signal-only")), nullptr);

    QuantModelDetail &page = *signal->page;
    QTest::mouseClick(button(page, QStringLiteral("model-screenshot-previous")), Qt::LeftButton);
    // The gallery starts at 0, so one step back wraps to the last of three, and the next step
    // returns to 0.
    EXPECT_EQ(page.screenshotIndex(), 2);
    QTest::mouseClick(button(page, QStringLiteral("model-screenshot-next")), Qt::LeftButton);
    EXPECT_EQ(page.screenshotIndex(), 0);
    // A dot chooses without opening the enlarged view.
    QTest::mouseClick(button(page, QStringLiteral("model-screenshot-dot-1")), Qt::LeftButton);
    // The number in a dot's name is the zero-based index it selects.
    EXPECT_EQ(page.screenshotIndex(), 1);
    // Searched from the window, so a view laid over the page would be found as well as one inside
    // it.
    EXPECT_EQ(page.window()->findChild<QWidget *>(QStringLiteral("model-screenshot-view")), nullptr);
}

} // namespace
} // namespace tavrin
