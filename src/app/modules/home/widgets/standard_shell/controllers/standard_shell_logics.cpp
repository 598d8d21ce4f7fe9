/*
 * Hands the shell its data feeds and creates a missing one on first request. The feed getters all
 * go through resolve(), which asks the container first, then the registered makers, and stores
 * what a maker returns so that later calls share it. Callers have to expect null when neither
 * route yields a feed.
 */
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"

#include "app/utils/container/dependency_container.h"

namespace tavrin {

QString StandardShellLogics::marketListTag(MarketType type)
{
    return value(type).toString() + QStringLiteral("List");
}

template <typename T, typename Make>
std::shared_ptr<T> StandardShellLogics::resolve(const QString &tag, Make make) const
{
    if (auto found = container_.tryFind<T>(tag))
        return found;
    // The makers are looked up on each miss, not kept, so they may be registered after this object
    // was built.
    const auto makers = container_.tryFind<StandardShellLogicMakers>();
    std::shared_ptr<T> made = makers ? make(*makers) : nullptr;
    // A null result is not registered, so a later call tries the makers again and can still
    // succeed.
    return made ? container_.put<T>(std::move(made), {.tag = tag}) : nullptr;
}

std::shared_ptr<MarketListFeed> StandardShellLogics::marketList(MarketType type) const
{
    // Every market's list has the same type, so the tag is what keeps one market's feed apart from
    // another's in the container.
    return resolve<MarketListFeed>(marketListTag(type), [type](const StandardShellLogicMakers &m) {
        // Calling an empty std::function throws std::bad_function_call, so an unset maker is
        // turned into null here; the other getters guard the same way.
        return m.marketList ? m.marketList(type) : nullptr;
    });
}

std::shared_ptr<FocusListFeed> StandardShellLogics::focusList() const
{
    return resolve<FocusListFeed>({}, [](const StandardShellLogicMakers &m) {
        return m.focusList ? m.focusList() : nullptr;
    });
}

std::shared_ptr<HoldingListFeed> StandardShellLogics::holdingList() const
{
    return resolve<HoldingListFeed>({}, [](const StandardShellLogicMakers &m) {
        return m.holdingList ? m.holdingList() : nullptr;
    });
}

std::shared_ptr<ChatChannelListFeed> StandardShellLogics::chatList() const
{
    return resolve<ChatChannelListFeed>({}, [](const StandardShellLogicMakers &m) {
        return m.chatList ? m.chatList() : nullptr;
    });
}

std::shared_ptr<StockCalendarFeed> StandardShellLogics::stock() const
{
    return resolve<StockCalendarFeed>({}, [](const StandardShellLogicMakers &m) {
        return m.stock ? m.stock() : nullptr;
    });
}

std::shared_ptr<InfoFeed> StandardShellLogics::info() const
{
    return resolve<InfoFeed>({}, [](const StandardShellLogicMakers &m) { return m.info ? m.info() : nullptr; });
}

} // namespace tavrin
