#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Takes the user from a result dialog to the trade page of the home screen.
class TradeResultDialogNavigator {
public:
    static constexpr int tradePageIndex = 2;

    // Back to "/home" (or the first route), then its trade page; when no
    // home controller lives, the route stack is replaced by "/home" and the
    // page is chosen 80 ms later, once the new home has registered.
    static void openTradeHome(const std::optional<QString> &marketKey = std::nullopt);

    TradeResultDialogNavigator() = delete;
};

} // namespace tavrin
