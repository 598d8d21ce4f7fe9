/*
 * Drives the publishing dialog through its steps, a submit that fails and a cancel, against a real
 * back end on the loopback interface. The fixture opens storage in a temporary folder, starts the
 * server and only then builds the store on its address. The session is empty, so submitting has to
 * end in the request to sign in.
 */
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The dialog's body over a store of the local back end with nobody signed
// in, for the first demo project.
class MarketPublishDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the storage file lives in this folder, and the base address below is
        // read once the server listens.
        ASSERT_TRUE(folder.isValid());
        test::runTask(KeyValueStore::openDefaultContainer(folder.filePath(QStringLiteral("store.json"))));
        DirectDesktopHttpOverrides::install();
        ASSERT_NE(backend.listenOnLoopback(), 0);
        QUrl base = backend.origin();
        base.setPath(QStringLiteral("/tavrin-bff-app"));
        // Saves nothing. The co_return is needed even so, as it makes the lambda a coroutine that
        // returns a finished task.
        auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
        store = std::make_shared<RemoteStrategyMarketplaceStore>(
            std::make_unique<HttpMarketplaceApi>(base, [] { return MarketplaceSession{}; }), persist, JsonValue());
        contents = Json::parse(marketplaceDemoProjects()).toObject().value(u"macd").toString();
    }

    // The default container is shared by the whole process. It is reset while the folder still
    // exists, since the members are destroyed after this.
    void TearDown() override { KeyValueStore::resetDefaultContainerForTesting(); }

    QTemporaryDir folder;
    // Declared before the store, so it is destroyed after it.
    BackendServer backend;
    std::shared_ptr<RemoteStrategyMarketplaceStore> store;
    QString contents;
};

TEST_F(MarketPublishDialogTest, StepsKeepTheirValuesAndAFailedSubmitStaysOpenWithItsError)
{
    MarketPublishDialog dialog(store, nullptr, {.contents = contents, .title = QStringLiteral("MACD"), .sourceId = QStringLiteral("local-1")});
    dialog.resize(720, 900);
    dialog.show();
    // Watches from the start, so a signal sent too early by the failed submit would be caught.
    QSignalSpy finished(&dialog, &MarketPublishDialog::finished);
    auto *title = dialog.findChild<QLineEdit *>(QStringLiteral("market-publish-title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("MACD"));
    QTest::keyClicks(title, QStringLiteral(" v1"));

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("market-publish-step-1")), Qt::LeftButton);
    EXPECT_EQ(dialog.step(), 1);
    EXPECT_NE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("market-publish-usage")), nullptr);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("market-publish-step-0")), Qt::LeftButton);
    // Looked up again instead of using the earlier pointer, as changing steps may have replaced
    // the field.
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("market-publish-title"))->text(), QStringLiteral("MACD v1"));
    EXPECT_EQ(dialog.form().values().value(u"title"), JsonValue(QStringLiteral("MACD v1")));

    // Without a backtest source the run list offers nothing and says why.
    EXPECT_EQ(dialog.form().runNote(false), QStringLiteral("请从我的策略打开发布，以选择本机回测记录。"));

    // The actions stand in the frame's button row, not in the body.
    auto *submit = static_cast<QPushButton *>(dialog.actions().at(2));
    // The cast and the index rest on the order of the actions, so the name confirms that this is
    // the submit button.
    EXPECT_EQ(submit->objectName(), QStringLiteral("market-submit"));
    QTest::mouseClick(submit, Qt::LeftButton);
    // The submit is asynchronous. Not being busy is also true before it starts, so the error has
    // to be waited for as well.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog.busy() && dialog.form().error.has_value(); }));
    // The form keeps the untranslated text; the label below shows it in the interface language.
    EXPECT_EQ(*dialog.form().error, QStringLiteral("请登录 Tavrin 账户后重试"));
    auto *error = dialog.findChild<QLabel *>(QStringLiteral("market-publish-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), fullDesktopText(QStringLiteral("请登录 Tavrin 账户后重试")));
    EXPECT_TRUE(finished.isEmpty());
    // The button works again after the failure, so the user can retry without reopening the
    // dialog.
    EXPECT_TRUE(submit->isEnabled());

    QTest::mouseClick(static_cast<QPushButton *>(dialog.actions().first()), Qt::LeftButton);
    // Cancelling sends the only finished signal, with false for nothing published.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.first().first().toBool());
}

} // namespace
} // namespace tavrin
