#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

class DependencyContainer;

// How the controllers the shell reads are made when none is registered,
// each with its default set-up; registered in the container by the
// modules that own those controllers. An empty maker makes nothing.
struct StandardShellLogicMakers {
    std::function<std::shared_ptr<MarketListFeed>(MarketType type)> marketList;
    std::function<std::shared_ptr<FocusListFeed>()> focusList;
    std::function<std::shared_ptr<HoldingListFeed>()> holdingList;
    std::function<std::shared_ptr<ChatChannelListFeed>()> chatList;
    std::function<std::shared_ptr<StockCalendarFeed>()> stock;
    std::function<std::shared_ptr<InfoFeed>()> info;
};

// Finds the shell's controllers in the container, or makes one with the
// registered maker and registers it (the container owns it; the shell
// never removes it). Null while neither exists.
class StandardShellLogics {
public:
    explicit StandardShellLogics(DependencyContainer &container) : container_(container) {}

    // The tag of a market's quote list: its wire key and "List".
    static QString marketListTag(MarketType type);

    std::shared_ptr<MarketListFeed> marketList(MarketType type) const;
    std::shared_ptr<FocusListFeed> focusList() const;
    std::shared_ptr<HoldingListFeed> holdingList() const;
    std::shared_ptr<ChatChannelListFeed> chatList() const;
    std::shared_ptr<StockCalendarFeed> stock() const;
    std::shared_ptr<InfoFeed> info() const;

    DependencyContainer &container() const noexcept { return container_; }

private:
    template <typename T, typename Make>
    std::shared_ptr<T> resolve(const QString &tag, Make make) const;

    DependencyContainer &container_;
};

} // namespace tavrin
