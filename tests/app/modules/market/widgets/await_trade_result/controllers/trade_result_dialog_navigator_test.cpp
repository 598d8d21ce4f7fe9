#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_navigator.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::Literals::StringLiterals;

class StackNavigation : public AppNavigation {
public:
    explicit StackNavigation(QStringList stack) : stack(std::move(stack)) {}
    void push(const QString &name, const QVariant &) override { stack << name; }
    void replaceAll(const QString &name, const QVariant &) override { stack = {name}; }
    bool back() override
    {
        if (stack.size() < 2)
            return false;
        stack.removeLast();
        return true;
    }
    QString currentRouteName() const override { return stack.isEmpty() ? QString() : stack.last(); }

    QStringList stack;
};

class TradeResultDialogNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override { DependencyContainer::instance().reset(); }
    void TearDown() override { DependencyContainer::instance().reset(); }

    VirtualClock clock;
    Clock::Override useClock{clock};
};

TEST_F(TradeResultDialogNavigatorTest, WithAHomeItPopsBackToItAndShowsTheTradePage)
{
    struct Case {
        QStringList stack;
        QStringList after;
    };
    const Case cases[] = {
        {{u"/home"_s, u"/detail"_s, u"/orders"_s}, {u"/home"_s}},
        {{u"/login"_s, u"/detail"_s}, {u"/login"_s}},
        {{u"/home"_s}, {u"/home"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stack.join(QLatin1Char(' ')).toStdString());
        auto &container = DependencyContainer::instance();
        container.reset();
        auto navigation = container.put<AppNavigation>(std::make_shared<StackNavigation>(c.stack));
        auto home = container.put(std::make_shared<HomeController>());
        TradeResultDialogNavigator::openTradeHome(QString());
        EXPECT_EQ(static_cast<StackNavigation &>(*navigation).stack, c.after);
        EXPECT_EQ(home->pageIndex()(), TradeResultDialogNavigator::tradePageIndex);
    }
}

TEST_F(TradeResultDialogNavigatorTest, WithoutAHomeItReplacesTheStackAndChoosesThePageLater)
{
    auto &container = DependencyContainer::instance();
    auto navigation = std::make_shared<StackNavigation>(QStringList{u"/login"_s, u"/detail"_s});
    container.put<AppNavigation>(navigation);
    TradeResultDialogNavigator::openTradeHome(QStringLiteral("forex"));
    EXPECT_EQ(navigation->stack, QStringList{u"/home"_s});
    // The new home registers its controller meanwhile.
    auto home = container.put(std::make_shared<HomeController>());
    clock.advanceBy(std::chrono::milliseconds(79));
    EXPECT_EQ(home->pageIndex()(), 0);
    clock.advanceBy(std::chrono::milliseconds(1));
    EXPECT_EQ(home->pageIndex()(), TradeResultDialogNavigator::tradePageIndex);
}

} // namespace
} // namespace tavrin
