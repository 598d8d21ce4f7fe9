/*
 * Holds the workspace's layout and text rules as free functions without state, so a result depends
 * on the arguments alone. A position is first turned into a header kind, and that kind then
 * chooses between fixed texts and those of the destination. The remaining functions turn stored
 * values, tab indexes and drag positions into something the widgets can use directly, including
 * when the input is absent or out of range.
 */
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"

#include "app/modules/home/controllers/desktop_destination.h"

#include <algorithm>

namespace tavrin {

StandardWorkspaceMetrics standardWorkspaceMetrics(qreal windowWidth)
{
    // Both limits belong to the wider layout: 1439 is compact with 680 for the tools, 1440 is full
    // with 680, and 1560 is full with 760.
    return {.compactHeader = windowWidth < 1440, .tradeToolsWidth = windowWidth >= 1560 ? 760 : 680};
}

StandardHeaderKind standardHeaderKind(int position)
{
    switch (position) {
    case 1:
        return StandardHeaderKind::trade;
    case 2:
        return StandardHeaderKind::copyTrade;
    case 4:
        return StandardHeaderKind::chat;
    case 5:
        return StandardHeaderKind::noticeCentre;
    case 6:
        return StandardHeaderKind::my;
    default:
        // Positions 0 and 3, and numbers outside the listed ones, end here and show the
        // destination's own texts.
        return StandardHeaderKind::plain;
    }
}

QString standardHeaderEyebrow(StandardHeaderKind kind, const DesktopDestination &destination)
{
    switch (kind) {
    case StandardHeaderKind::trade:
        return QStringLiteral("Trading Zodu");
    case StandardHeaderKind::copyTrade:
        return QStringLiteral("Copy Trade");
    default:
        return destination.eyebrow;
    }
}

QString standardHeaderDescription(StandardHeaderKind kind, const DesktopDestination &destination)
{
    switch (kind) {
    case StandardHeaderKind::trade:
        return QStringLiteral("Route positions, switch markets and jump into tools from one desktop control rail.");
    case StandardHeaderKind::copyTrade:
        return QStringLiteral(
            "Track copy-trade categories, compare pilots and inspect market distribution from one desktop workspace.");
    case StandardHeaderKind::my:
        return {};
    default:
        return destination.description;
    }
}

QString userMetricText(const std::optional<JsonValue> &stored)
{
    if (!stored)
        return QStringLiteral("0");
    if (stored->isNumber())
        return stored->asNumber().text();
    const QString text = stored->toString().trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Without tabs the upper bound would be -1, below the lower one, which std::clamp does not allow,
// hence the early 0. With three tabs, index 5 becomes 2 and -1 becomes 0.
int clampedTabIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

QStringList reorderedMarketKeys(const QStringList &keys, int from, int to)
{
    if (from < 0 || from >= keys.size() || to < 0 || to > keys.size())
        return keys;
    QStringList moved = keys;
    // Taking the key out shifts the later gaps down by one. For A B C D with from 0 and to 2, the
    // target becomes 1 and the result is B A C D.
    if (from < to)
        --to;
    // takeAt() runs before the insertion, so the target counts in the shortened list; its largest
    // value equals that list's size and appends.
    moved.insert(to, moved.takeAt(from));
    return moved;
}

} // namespace tavrin
