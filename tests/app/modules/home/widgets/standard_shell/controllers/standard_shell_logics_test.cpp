/*
 * Checks how the shell finds its controllers: first in the dependency container under a tag for
 * the market, then through a maker function if one is registered. A controller made this way is
 * put into the container, so later requests share it. FakeMarketList remembers the type it was
 * made for, which lets a test see what the maker was asked for.
 */
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"

#include "app/utils/container/dependency_container.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class FakeMarketList final : public MarketListFeed {
public:
    explicit FakeMarketList(MarketType type) : type(type) {}
    const Observable<QList<MarketListRow>> &rows() const override { return rows_; }
    const Observable<bool> &loading() const override { return loading_; }
    MarketType type;

private:
    Observable<QList<MarketListRow>> rows_;
    Observable<bool> loading_;
};

TEST(StandardShellLogicsTest, MarketListsAreFoundOrMadeUnderTheirMarketsTag)
{
    DependencyContainer container;
    // Created before the makers are registered, yet it uses them later, so the container is
    // searched at the time of the request.
    const StandardShellLogics logics(container);
    EXPECT_EQ(StandardShellLogics::marketListTag(MarketType::forex), QStringLiteral("forexList"));
    EXPECT_EQ(StandardShellLogics::marketListTag(MarketType::spot), QStringLiteral("spotList"));

    // Nothing registered and no makers: nothing, and nothing registered.
    EXPECT_EQ(logics.marketList(MarketType::forex), nullptr);
    EXPECT_EQ(logics.focusList(), nullptr);
    EXPECT_FALSE(container.isRegistered<MarketListFeed>(QStringLiteral("forexList")));

    int made = 0;
    auto makers = std::make_shared<StandardShellLogicMakers>();
    makers->marketList = [&made](MarketType type) {
        ++made;
        return std::make_shared<FakeMarketList>(type);
    };
    container.put(makers);
    const auto forex = logics.marketList(MarketType::forex);
    ASSERT_NE(forex, nullptr);
    // The cast down is valid because the maker above creates nothing but FakeMarketList.
    EXPECT_EQ(static_cast<FakeMarketList &>(*forex).type, MarketType::forex);
    // Made once, then shared by everyone who asks under the tag.
    EXPECT_EQ(logics.marketList(MarketType::forex), forex);
    EXPECT_EQ(container.tryFind<MarketListFeed>(QStringLiteral("forexList")), forex);
    EXPECT_NE(logics.marketList(MarketType::spot), forex);
    // Four requests led to two makes, one for forex and one for spot. The first request came
    // before the makers existed, and the repeated forex request found the stored object.
    EXPECT_EQ(made, 2);
    // A maker left empty still makes nothing.
    EXPECT_EQ(logics.chatList(), nullptr);
}

TEST(StandardShellLogicsTest, ARegisteredControllerWinsOverTheMaker)
{
    DependencyContainer container;
    // Registered under the interface type and the market's tag, since the lookup uses both. The
    // concrete type alone would not match.
    const auto registered = container.put<MarketListFeed>(std::make_shared<FakeMarketList>(MarketType::crypto),
                                                          {.tag = QStringLiteral("cryptoList")});
    auto makers = std::make_shared<StandardShellLogicMakers>();
    makers->marketList = [](MarketType) -> std::shared_ptr<MarketListFeed> {
        ADD_FAILURE() << "a registered controller is used as it is";
        return nullptr;
    };
    container.put(makers);
    EXPECT_EQ(StandardShellLogics(container).marketList(MarketType::crypto), registered);
}

} // namespace
} // namespace tavrin
