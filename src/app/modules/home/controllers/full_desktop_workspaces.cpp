#include "app/modules/home/controllers/full_desktop_workspaces.h"

#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/quant_runtime_sidebar.h"

namespace tavrin {

namespace {

struct Content {
    const char *instanceId;
    const char *typeId;
    const char *title;
    PanelSize preferred;
    PanelSize minimum;
};

// The workspace of the given panels, one instance per content type; its
// fallback layout (used only when no built-in tree fits) shows the panels
// as tabs of one group.
DestinationWorkspace workspace(const char *id, std::initializer_list<Content> contents, bool ownsTitleBar = false)
{
    QList<PanelInstanceDefinition> panels;
    QList<PanelContentDescriptor> descriptors;
    QStringList ids;
    for (const Content &content : contents) {
        const QString instanceId = QString::fromUtf8(content.instanceId);
        panels << PanelInstanceDefinition{instanceId, QString::fromUtf8(content.typeId), JsonObject()};
        ids << instanceId;
        PanelContentDescriptor descriptor;
        descriptor.typeId = QString::fromUtf8(content.typeId);
        descriptor.title = QString::fromUtf8(content.title);
        descriptor.defaultSize = content.preferred;
        descriptor.minimumSize = content.minimum;
        descriptor.ownsTitleBar = ownsTitleBar;
        descriptors << descriptor;
    }
    const auto fallback = [ids]() -> DockNodePtr {
        if (ids.size() == 1)
            return std::make_shared<PanelDockNode>(ids.first());
        return std::make_shared<TabDockNode>(createDockNodeId(), ids, ids.first());
    };
    // Every destination keeps a restored layout as stored, also one without
    // visible panels (they reopen from the toolbar's menu of closed windows).
    return {WorkspaceDefinition::desktop(QString::fromUtf8(id), panels, fallback), descriptors,
            /*restoreDefaultWhenEmpty=*/false, /*embeddedTitleBars=*/ownsTitleBar};
}

constexpr PanelSize standard{360, 260};

DockNodePtr panel(const char *id) { return std::make_shared<PanelDockNode>(QString::fromLatin1(id)); }

DockNodePtr split(DockAxis axis, double ratio, DockNodePtr first, DockNodePtr second)
{
    return std::make_shared<SplitDockNode>(createDockNodeId(), axis, ratio, std::move(first), std::move(second));
}

// The trade desk's tree with fresh ids, for when the built-in one does not
// fit the instances: watchlist, chart, book over trades and the ticket
// above; positions, risk and news below.
DockNodePtr tradeLayout()
{
    constexpr auto H = DockAxis::horizontal;
    constexpr auto V = DockAxis::vertical;
    return split(V, 0.67,
                 split(H, 0.14, panel("market"),
                       split(H, 0.626, panel("chart"),
                             split(H, 0.39, split(V, 0.65, panel("book"), panel("trades")), panel("order")))),
                 split(H, 0.712, split(H, 0.712, panel("positions"), panel("risk")), panel("news")));
}

// The market destination's tree with fresh ids: the navigation at the
// left; the list over the chart and depth, beside the indices over the
// sector heat map.
DockNodePtr marketLayout()
{
    constexpr auto H = DockAxis::horizontal;
    constexpr auto V = DockAxis::vertical;
    return split(H, 0.13, panel("market.list"),
                 split(H, 0.75,
                       split(V, 0.55, panel("market.table"), split(H, 0.72, panel("market.chart"), panel("market.depth"))),
                       split(V, 0.43, panel("market.indices"), panel("market.sectors"))));
}

} // namespace

DestinationWorkspace FullDesktopWorkspaces::trade()
{
    DestinationWorkspace trade =
        workspace("tavrin-desk.trade", {{"market", "market.watchlist", "市场", standard, {220, 180}},
                                        {"chart", "market.chart", "图表", {720, 480}, {340, 240}},
                                        {"book", "trading.orderBook", "深度", standard, {210, 220}},
                                        {"trades", "trading.recentTrades", "最新成交", standard, {220, 160}},
                                        {"order", "trading.orderEntry", "下单", standard, {220, 160}},
                                        {"positions", "trading.positions", "持仓 / 委托 / 成交", standard, {220, 160}},
                                        {"risk", "trading.riskMonitor", "资产监控", standard, {220, 160}},
                                        {"news", "market.news", "资讯", standard, {220, 160}}});
    for (PanelContentDescriptor &descriptor : trade.contents) {
        if (descriptor.typeId == QLatin1String("trading.orderEntry"))
            descriptor.settings = {{QStringLiteral("accountId"), QStringLiteral("账户")}};
    }
    trade.definition = WorkspaceDefinition::desktop(trade.definition.id(), trade.definition.panels(), &tradeLayout);
    return trade;
}

DestinationWorkspace FullDesktopWorkspaces::market()
{
    DestinationWorkspace market = workspace("tavrin-desk.market.v2", {{"market.list", "market.list", "市场", standard, {230, 260}},
                                               {"market.table", "market.table", "行情列表", standard, {430, 230}},
                                               {"market.chart", "market.chart", "证券图表", standard, {360, 220}},
                                               {"market.depth", "market.depth", "盘口", standard, {200, 220}},
                                               {"market.indices", "market.indices", "主要指数", standard, {220, 220}},
                                               {"market.sectors", "market.sectors", "板块热力图", standard, {280, 230}}});
    market.definition = WorkspaceDefinition::desktop(market.definition.id(), market.definition.panels(), &marketLayout);
    return market;
}

DestinationWorkspace FullDesktopWorkspaces::quant()
{
    return workspace("tavrin-desk.quant-workbench.v3",
                     {{"navigation", "quant.navigation", "量化模块", {196, 340}, {142, 220}},
                      {"strategies", "quant.strategies", "我的策略", {270, 340}, {215, 220}},
                      {"localRuntime", "quant.localRuntime", "本地运行", {466, 245}, {174, 120}},
                      {"editor", "quant.editor", "策略开发", standard, {220, 145}},
                      {"parameters", "quant.parameters", "策略参数", standard, {195, 145}},
                      {"backtest", "quant.backtest", "上次回测结果 (v2.3)", standard, {270, 145}},
                      {"surface", "quant.surface", "参数优化曲面", standard, {220, 135}},
                      {"rank", "quant.rank", "优化结果排行 (1,200)", standard, {230, 135}},
                      {"compare", "quant.compare", "回测成绩对比", standard, {230, 135}},
                      {"logs", "quant.logs", "运行日志", standard, {400, 90}}});
}

DestinationWorkspace FullDesktopWorkspaces::quantDataManagement()
{
    DestinationWorkspace data = workspace("tavrin-desk.quant-data-management.v1",
                                          {{"navigation", "quant.navigation", "量化模块", {196, 340}, {142, 220}},
                                           {"localRuntime", "quant.localRuntime", "本地运行", {466, 245}, {174, 120}},
                                           {"datasets", "quant.datasets", "数据管理", standard, {680, 360}}});
    data.restoreDefaultWhenEmpty = true;
    data.definition = WorkspaceDefinition::desktop(data.definition.id(), data.definition.panels(), [] {
        return split(DockAxis::horizontal, 0.13, quantRuntimeSidebar(panel("navigation")), panel("datasets"));
    });
    return data;
}

DestinationWorkspace FullDesktopWorkspaces::assets()
{
    DestinationWorkspace assets =
        workspace("tavrin-desk.assets.v5", {{"assets.summary", "assets.summary", "资产总览", standard, {160, 90}},
                                            {"assets.actions", "assets.actions", "快捷操作", standard, {160, 90}},
                                            {"assets.trend", "assets.trend", "资产趋势", standard, {200, 150}},
                                            {"assets.distribution", "assets.distribution", "资产分布", standard, {200, 150}},
                                            {"assets.cash", "assets.cash", "现金管理", standard, {200, 150}},
                                            {"assets.funds", "assets.funds", "资金概览", standard, {200, 150}},
                                            {"assets.accounts", "assets.accounts", "账户资产", standard, {200, 150}},
                                            {"assets.positions", "assets.positions", "持仓概览", standard, {200, 150}},
                                            {"assets.performance", "assets.performance", "收益表现", standard, {200, 150}}});
    // The built-in tree with fresh ids, for a table that lacks it.
    assets.definition = WorkspaceDefinition::desktop(assets.definition.id(), assets.definition.panels(), [] {
        constexpr auto H = DockAxis::horizontal;
        constexpr auto V = DockAxis::vertical;
        return split(V, 0.13, split(H, 0.74, panel("assets.summary"), panel("assets.actions")),
                     split(V, 0.4493624615771723,
                           split(H, 0.71,
                                 split(V, 0.64, split(H, 0.59, panel("assets.trend"), panel("assets.distribution")),
                                       split(H, 0.52, panel("assets.funds"), panel("assets.accounts"))),
                                 panel("assets.cash")),
                           split(H, 0.65, panel("assets.positions"), panel("assets.performance"))));
    });
    return assets;
}

DestinationWorkspace FullDesktopWorkspaces::assetsAllPositions()
{
    DestinationWorkspace positions = workspace(
        "tavrin-desk.assets.all-positions.v1",
        {{"assets.all-positions.pnl", "assets.all-positions.pnl", "浮动盈亏", standard, {220, 140}},
         {"assets.all-positions.account", "assets.all-positions.account", "账户概况", standard, {350, 140}},
         {"assets.all-positions.markets", "assets.all-positions.markets", "市场选择", standard, {160, 180}},
         {"assets.all-positions.list", "assets.all-positions.list", "持仓列表", standard, {380, 200}}},
        /*ownsTitleBar=*/true);
    positions.definition = WorkspaceDefinition::desktop(positions.definition.id(), positions.definition.panels(), [] {
        constexpr auto H = DockAxis::horizontal;
        return split(DockAxis::vertical, 0.24,
                     split(H, 0.32, panel("assets.all-positions.pnl"), panel("assets.all-positions.account")),
                     split(H, 0.18, panel("assets.all-positions.markets"), panel("assets.all-positions.list")));
    });
    return positions;
}

DestinationWorkspace FullDesktopWorkspaces::notifications()
{
    return workspace("tavrin-desk.notifications",
                     {{"notifications.categories", "notifications.categories", "通知中心", {220, 520}, {165, 220}},
                      {"notifications.inbox", "notifications.inbox", "消息中心", {360, 520}, {270, 220}},
                      {"notifications.detail", "notifications.detail", "通知详情", {760, 520}, {380, 220}}});
}

DestinationWorkspace FullDesktopWorkspaces::community()
{
    return workspace("tavrin-desk.community.v1", {{"community-main", "community.content", "社区", {1100, 740}, {340, 300}}},
                     /*ownsTitleBar=*/true);
}

} // namespace tavrin
