#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_controller.h"

#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/utils/format/key_text.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

using RecordingPresenter = test::RecordingTradeResultPresenter;

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class TradeResultDialogControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    TradeResultDialogController controller{presenter};

    const TradeResultDialogValue &value() const { return controller.value().value(); }
    QStringList actionLabels() const
    {
        QStringList labels;
        for (const auto &action : value().actions)
            labels << action.label() + (action.isPrimary() ? QStringLiteral("*") : QString());
        return labels;
    }
};

TEST_F(TradeResultDialogControllerTest, LoadingThenSuccessChangesOneDialog)
{
    int notified = 0;
    const Subscription listening = controller.value().subscribe([&](const auto &) { ++notified; });
    controller.showLoading();
    ASSERT_TRUE(controller.isShowing());
    EXPECT_EQ(value(), TradeResultDialogValue::loadingValue());
    controller.showSuccess({{QStringLiteral("qty"), QStringLiteral("3")}}, std::nullopt, QStringLiteral("Maker"),
                           QStringLiteral("EURUSD"));
    controller.showFailure(QStringLiteral("late"));
    EXPECT_EQ(presenter->dialogs.size(), 1U);
    EXPECT_EQ(value().status, TradeResultDialogStatus::failure);
    EXPECT_EQ(value().subtitle, QStringLiteral("late"));
    EXPECT_EQ(notified, 3);
}

TEST_F(TradeResultDialogControllerTest, SuccessDefaultsAndActions)
{
    controller.showSuccess({}, QStringLiteral("https://logo.example/m.png"), QStringLiteral("MM"),
                           QStringLiteral("AAPL"), {.isLimitOrderPending = true, .enableImageActions = true});
    EXPECT_EQ(value().status, TradeResultDialogStatus::success);
    EXPECT_EQ(value().title, keyText(QStringLiteral("tradeOrder_confirmTrans")));
    EXPECT_EQ(value().subtitle, keyText(QStringLiteral("tradeOrder_orderFilled")));
    EXPECT_EQ(value().ticker, QStringLiteral("AAPL"));
    EXPECT_EQ(value().makerName, QStringLiteral("MM"));
    EXPECT_EQ(value().makerLogo, QStringLiteral("https://logo.example/m.png"));
    EXPECT_TRUE(value().isLimitOrderPending);
    EXPECT_TRUE(value().enableImageActions);
    EXPECT_EQ(actionLabels(), QStringList{QStringLiteral("Done*")});

    controller.showSuccess({}, std::nullopt, std::nullopt, std::nullopt,
                           {.title = QStringLiteral("T"), .subtitle = QStringLiteral("S"), .onViewOrder = [] {}});
    EXPECT_EQ(value().title, QStringLiteral("T"));
    EXPECT_EQ(value().subtitle, QStringLiteral("S"));
    EXPECT_EQ(actionLabels(), (QStringList{QStringLiteral("View Order"), QStringLiteral("Done*")}));
}

TEST_F(TradeResultDialogControllerTest, ViewOrderClosesBeforeItsCallback)
{
    bool closedFirst = false;
    controller.showSuccess({}, std::nullopt, std::nullopt, std::nullopt,
                           {.onViewOrder = [&] { closedFirst = !presenter->dialogs.at(0)->open; }});
    value().actions.at(0).press();
    EXPECT_TRUE(closedFirst);
    // Cleared only once the dialog has gone.
    EXPECT_TRUE(controller.isShowing());
    settle();
    EXPECT_FALSE(controller.isShowing());
}

TEST_F(TradeResultDialogControllerTest, FailureWithoutMessage)
{
    controller.showFailure();
    EXPECT_EQ(value().status, TradeResultDialogStatus::failure);
    EXPECT_EQ(value().title, QStringLiteral("Transaction Failed"));
    EXPECT_FALSE(value().subtitle.has_value());
    EXPECT_FALSE(value().ticker || value().makerName || value().makerLogo);
    EXPECT_TRUE(value().details.isEmpty());
    EXPECT_EQ(actionLabels(), QStringList{QStringLiteral("Done*")});
    value().actions.at(0).press();
    EXPECT_EQ(presenter->dialogs.at(0)->closes, 1);
}

TEST_F(TradeResultDialogControllerTest, CloseWhileNothingShowsClosesNothing)
{
    controller.close();
    EXPECT_FALSE(controller.isShowing());
    EXPECT_TRUE(presenter->dialogs.empty());
}

TEST_F(TradeResultDialogControllerTest, ShowAfterCloseInTheSameTurnOpensNothing)
{
    controller.showLoading();
    controller.close();
    controller.showFailure(QStringLiteral("x"));
    EXPECT_EQ(presenter->dialogs.size(), 1U);
    EXPECT_EQ(value().status, TradeResultDialogStatus::failure);
    settle();
    EXPECT_FALSE(controller.isShowing());
    controller.showLoading();
    EXPECT_EQ(presenter->dialogs.size(), 2U);
    EXPECT_TRUE(controller.isShowing());
}

TEST_F(TradeResultDialogControllerTest, AnOlderDialogEndingLeavesTheNewerOne)
{
    controller.showLoading();
    controller.close();
    // Closing again while the first is going forgets it at once.
    controller.close();
    controller.showLoading();
    ASSERT_EQ(presenter->dialogs.size(), 2U);
    settle();
    EXPECT_TRUE(controller.isShowing());
    controller.close();
    EXPECT_EQ(presenter->dialogs.at(1)->closes, 1);
}

TEST(TradeResultDialogControllerLifetimeTest, DestroyingTheOwnerClosesItsDialog)
{
    auto presenter = std::make_shared<RecordingPresenter>();
    {
        TradeResultDialogController controller(presenter);
        controller.showLoading();
    }
    ASSERT_EQ(presenter->dialogs.size(), 1U);
    EXPECT_FALSE(presenter->dialogs.at(0)->open);
    settle(); // the late completion finds no controller
}

TEST(TradeResultDialogValueTest, SwitchKeyAndMakerLine)
{
    TradeResultDialogValue value;
    EXPECT_EQ(value.switchKey(), QStringLiteral("loading__"));
    value.status = TradeResultDialogStatus::failure;
    value.title = QStringLiteral("T");
    value.subtitle = QStringLiteral("S");
    EXPECT_EQ(value.switchKey(), QStringLiteral("failure_T_S"));
    EXPECT_FALSE(value.showsMaker());
    value.makerName = QString();
    EXPECT_FALSE(value.showsMaker());
    value.makerName = QStringLiteral("M");
    EXPECT_TRUE(value.showsMaker());
}

} // namespace
} // namespace tavrin
