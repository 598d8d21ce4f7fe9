#include "app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_backend_fixture.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrin {
namespace {

using Action = AssetPositionAction;

// The dialog opened over a shown window on a live position of the demo
// account.
class FullDesktopAssetPositionDialogTest : public test::AssetPositionBackendFixture {
protected:
    void SetUp() override
    {
        AssetPositionBackendFixture::SetUp();
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(1000, 700);
        window.show();
    }

    void open(const QString &ticker, Action action)
    {
        openWith(ticker, action, resolverOf(ticker));
    }

    void openWith(const QString &ticker, Action action, AssetPositionDialogLogic::PositionResolver resolve)
    {
        closed = launch(FullDesktopAssetPositionDialog::open(&window, *livePosition(ticker), action, std::move(resolve),
                                                             [this] { ++changes; }));
        ASSERT_NE(route(), nullptr);
    }

    FullDesktopDialogRoute *route() const { return FullDesktopDialogRoute::topOf(&window); }
    FullDesktopAssetPositionDialog *dialog() const
    {
        return route()->findChild<FullDesktopAssetPositionDialog *>();
    }
    QLabel *result() const { return route()->findChild<QLabel *>(QStringLiteral("assets-position-action-result")); }

    void typeAndConfirm(const QString &text)
    {
        dialog()->input()->setText(text);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
    }

    // The route is still up after an Escape and a tap on the barrier.
    void expectNoWayOutButTheButtons()
    {
        QTest::keyClick(route(), Qt::Key_Escape);
        QTest::mouseClick(route(), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        EXPECT_NE(route(), nullptr);
        EXPECT_FALSE(*closed);
    }

    QWidget window;
    std::shared_ptr<bool> closed;
    int changes = 0;
};

TEST_F(FullDesktopAssetPositionDialogTest, OpensEditingWithTheModesTexts)
{
    const struct {
        Action action;
        const char *title, *confirm, *text;
    } modes[] = {{Action::close, "平仓", "确认平仓", "10000"},
                 {Action::takeProfit, "设置止盈价", "保存", "1.095"},
                 {Action::stopLoss, "设置止损价", "保存", ""}};
    for (const auto &mode : modes) {
        open(QStringLiteral("EURUSD"), mode.action);
        EXPECT_EQ(dialog()->input()->text(), QString::fromUtf8(mode.text));
        EXPECT_EQ(window.focusWidget(), dialog()->input()) << "the field takes focus";
        EXPECT_EQ(dialog()->confirmButton()->text(), fullDesktopText(QString::fromUtf8(mode.confirm)));
        EXPECT_TRUE(dialog()->cancelButton()->isVisible());
        EXPECT_FALSE(result()->isVisible());
        const auto *frame = route()->frame();
        EXPECT_EQ(frame->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), fullDesktopText(QString::fromUtf8(mode.title)));
        EXPECT_EQ(frame->width(), FullDesktopAssetPositionDialog::width);
        // A tap on the barrier leaves it open; cancel closes it.
        QTest::mouseClick(route(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_NE(route(), nullptr);
        QTest::mouseClick(dialog()->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    }
    EXPECT_EQ(orderRequests(), 0);
}

TEST_F(FullDesktopAssetPositionDialogTest, AVanishedPositionSaysSoAndSendsNothing)
{
    openWith(QStringLiteral("EURUSD"), Action::close, [] { return std::optional<OrderItemDTO>(); });
    QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(result()->isVisible());
    EXPECT_EQ(result()->text(), fullDesktopText(QStringLiteral("持仓或账户已变化，请刷新后重试")));
    EXPECT_TRUE(dialog()->confirmButton()->isEnabled());
    EXPECT_EQ(orderRequests(), 0);
}

TEST_F(FullDesktopAssetPositionDialogTest, ARefusedChangeKeepsTheValueAndTheSaveButton)
{
    open(QStringLiteral("EURUSD"), Action::takeProfit);
    answerEverythingWith(test::envelope(0, QString(), false));
    typeAndConfirm(QStringLiteral("1.5"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog()->confirmButton()->isEnabled(); }));
    EXPECT_EQ(result()->text(), fullDesktopText(QStringLiteral("交易服务未接受修改请求。")));
    EXPECT_EQ(dialog()->confirmButton()->text(), fullDesktopText(QStringLiteral("保存")));
    EXPECT_EQ(dialog()->input()->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(dialog()->input()->isEnabled());
    EXPECT_TRUE(dialog()->cancelButton()->isVisible());
    EXPECT_EQ(changes, 0);
}

TEST_F(FullDesktopAssetPositionDialogTest, ServerTextIsShownAsPlainText)
{
    open(QStringLiteral("EURUSD"), Action::stopLoss);
    answerEverythingWith(test::envelope(0, QStringLiteral("<b>closed</b>"), false));
    typeAndConfirm(QStringLiteral("1.01"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog()->confirmButton()->isEnabled(); }));
    EXPECT_EQ(result()->text(), QStringLiteral("<b>closed</b>"));
    EXPECT_EQ(result()->textFormat(), Qt::PlainText);
}

TEST_F(FullDesktopAssetPositionDialogTest, WhileSubmittingNothingClosesItAndATimeOutLeavesOnlyDone)
{
    open(QStringLiteral("EURUSD"), Action::close);
    answerNothing();
    typeAndConfirm(QStringLiteral("100"));
    EXPECT_FALSE(dialog()->input()->isEnabled());
    EXPECT_FALSE(dialog()->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog()->confirmButton()->isEnabled());
    EXPECT_FALSE(route()->frame()->closeButton()->isEnabled());
    expectNoWayOutButTheButtons();

    timeOutTheRequest([&] { return dialog()->confirmButton()->isEnabled(); });
    EXPECT_EQ(dialog()->confirmButton()->text(), fullDesktopText(QStringLiteral("完成")));
    EXPECT_FALSE(dialog()->cancelButton()->isVisible());
    EXPECT_FALSE(dialog()->input()->isEnabled());
    EXPECT_TRUE(route()->frame()->closeButton()->isEnabled());
    EXPECT_EQ(result()->text(), fullDesktopText(QStringLiteral("请求结果暂未确认，请刷新持仓后确认")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(silent.requests().size(), 1);

    QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(changes, 1);
}

TEST_F(FullDesktopAssetPositionDialogTest, AnAcceptedCloseShowsTheSuccessLineAndDone)
{
    open(QStringLiteral("EURUSD"), Action::close);
    typeAndConfirm(QStringLiteral("2500"));
    ASSERT_TRUE(test::waitUntil([&] { return dialog()->confirmButton()->isEnabled(); }));
    EXPECT_EQ(result()->text(), fullDesktopText(QStringLiteral("平仓请求已提交")));
    EXPECT_EQ(dialog()->confirmButton()->text(), fullDesktopText(QStringLiteral("完成")));
    EXPECT_FALSE(dialog()->cancelButton()->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(livePosition(QStringLiteral("EURUSD"))->qty, Decimal::parse(u"7500"));
    QTest::keyClick(route(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
}

} // namespace
} // namespace tavrin
