/*
 * Builds the dashboard's section workspaces as data: panel instances, a default layout tree,
 * content descriptors and options. File-local helpers turn literal tables into descriptors,
 * instances and dock nodes; a section builder passes its instances and layout function through
 * frame() and then sets what differs from the defaults. Instance ids hold the pieces together,
 * since layout leaves and sidebar lists refer to panels by those ids alone, so a renamed panel has
 * to change everywhere at once. frameOf() goes the other way, from a workspace id back to its
 * frame, by building candidates until one matches.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_workspaces.h"

#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/persistence/quant_runtime_sidebar.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"

namespace tavrin {

namespace {

// Preferred size for table rows that need none of their own; such rows still give their own
// minimum.
constexpr PanelSize standard{360, 260};
constexpr auto H = DockAxis::horizontal;
constexpr auto V = DockAxis::vertical;

// One row of a descriptor table. The texts are plain UTF-8 literals, so a table can be written
// inline, and ownsTitleBar comes last so that a row may leave it out and get false.
struct Content {
    const char *typeId;
    const char *title;
    PanelSize preferred;
    PanelSize minimum;
    bool ownsTitleBar = false;
};

// Sets just the fields a row carries. Others, such as sharedWidth, keep their defaults and are
// filled in by the caller where needed, as baseContents() does.
PanelContentDescriptor descriptor(const Content &content)
{
    PanelContentDescriptor made;
    made.typeId = QString::fromUtf8(content.typeId);
    made.title = QString::fromUtf8(content.title);
    made.defaultSize = content.preferred;
    made.minimumSize = content.minimum;
    made.ownsTitleBar = content.ownsTitleBar;
    return made;
}

// Keeps the order of the table, which baseContents() relies on when it addresses entries by index.
QList<PanelContentDescriptor> descriptors(std::initializer_list<Content> contents)
{
    QList<PanelContentDescriptor> made;
    for (const Content &content : contents)
        made << descriptor(content);
    return made;
}

// Instances whose content type is "quant." followed by the instance id.
QList<PanelInstanceDefinition> instances(std::initializer_list<const char *> ids)
{
    QList<PanelInstanceDefinition> made;
    // "editor" becomes an instance "editor" of type "quant.editor" with an empty configuration. A
    // panel whose type does not follow its id can't come from here and is written out, as in
    // templates().
    for (const char *id : ids)
        made << PanelInstanceDefinition{QString::fromLatin1(id), QStringLiteral("quant.") + QLatin1String(id), {}};
    return made;
}

// A leaf holds just the instance id, so the id must be spelled as in the instance list of the same
// workspace.
DockNodePtr panel(const char *id) { return std::make_shared<PanelDockNode>(QString::fromLatin1(id)); }

// Each split draws a new node id, so building the same layout twice gives separate split nodes
// with ids of their own. The ratio divides only the area of this split, not that of the whole
// workspace.
DockNodePtr split(DockAxis axis, double ratio, DockNodePtr first, DockNodePtr second)
{
    return std::make_shared<SplitDockNode>(createDockNodeId(), axis, ratio, std::move(first), std::move(second));
}

// The two empty braces are ownContents and sidePanelIds, filled by position. The options behind
// them take their member defaults: restoreDefaultWhenEmpty is true, embeddedTitleBars and
// quantStore are false. A field added to the struct ahead of these would shift the positions.
QuantWorkspaceFrame frame(const char *id, QList<PanelInstanceDefinition> panels, WorkspaceDefinition::LayoutFunction own)
{
    return {WorkspaceDefinition::desktop(QString::fromLatin1(id), std::move(panels), std::move(own)), {}, {}};
}

// Shared by workbench() and authoring(); both must keep instances with these three ids.
const QStringList strategySidebar{QStringLiteral("navigation"), QStringLiteral("strategies"),
                                  QStringLiteral("localRuntime")};

} // namespace

QList<PanelContentDescriptor> QuantDashboardWorkspaces::baseContents(const std::shared_ptr<SharedPanelWidth> &sidebarWidth)
{
    QList<PanelContentDescriptor> base = descriptors({{"quant.navigation", "量化模块", {196, 340}, {142, 220}},
                                                      {"quant.strategies", "我的策略", {270, 340}, {215, 220}},
                                                      {"quant.localRuntime", "本地运行", {466, 245}, {174, 120}},
                                                      {"quant.editor", "策略开发", standard, {220, 145}},
                                                      {"quant.parameters", "策略参数", standard, {195, 145}},
                                                      {"quant.backtest", "上次回测结果 (v2.3)", standard, {270, 145}},
                                                      {"quant.surface", "参数优化曲面", standard, {220, 135}},
                                                      {"quant.rank", "优化结果排行 (1,200)", standard, {230, 135}},
                                                      {"quant.compare", "回测成绩对比", standard, {230, 135}},
                                                      {"quant.logs", "运行日志", standard, {400, 90}},
                                                      {"quant.datasets", "数据管理", standard, {680, 360}}});
    // Index 0 is navigation and index 2 is localRuntime in the table above, so inserting or moving
    // a row there means changing these indexes too. Both get the same pointer and thereby one
    // common width; strategies at index 1 stays independent.
    base[0].sharedWidth = sidebarWidth;
    base[2].sharedWidth = sidebarWidth;
    return base;
}

// With "quant." in front, each key is a type id of projectResultContents(), in the same order. The
// two lists have to be changed together.
QStringList QuantDashboardWorkspaces::projectResultKeys()
{
    return {QStringLiteral("editor"), QStringLiteral("parameters"), QStringLiteral("backtest"), QStringLiteral("surface"),
            QStringLiteral("rank"),   QStringLiteral("compare"),    QStringLiteral("logs")};
}

// Two keys have a focus name of their own: "editor" gives "version" and "backtest" gives
// "summary". Any other key, "rank" for example, comes back as it is, and an unknown key is not
// rejected.
QString QuantDashboardWorkspaces::projectResultFocus(const QString &key)
{
    if (key == u"editor")
        return QStringLiteral("version");
    if (key == u"backtest")
        return QStringLiteral("summary");
    return key;
}

// Describes type ids that baseContents() also lists, with other titles and one common minimum. It
// is an alternative description of those types, so a list joining both would hold these ids twice.
QList<PanelContentDescriptor> QuantDashboardWorkspaces::projectResultContents(const QString &stage)
{
    constexpr PanelSize minimum{195, 135};
    // The stage is compared as source text, so a translated stage name would fall to the second
    // title. No other row depends on the stage.
    const char *surfaceTitle = stage == u"参数优化" ? "优化配置" : "3D 回测与优化";
    return descriptors({{"quant.editor", "策略与运行", standard, minimum},
                        {"quant.parameters", "策略参数", standard, minimum},
                        {"quant.backtest", "回测结果", standard, minimum},
                        {"quant.surface", surfaceTitle, standard, minimum},
                        {"quant.rank", "优化试验", standard, minimum},
                        {"quant.compare", "历史对比", standard, minimum},
                        {"quant.logs", "运行日志", standard, minimum}});
}

// Left is the sidebar column. Right is split into an upper row of editor, parameters and surface,
// and a lower part with backtest, rank and compare above the logs. localRuntime has no leaf
// written here; the sidebar subtree passes through quantRuntimeSidebar() instead.
DockNodePtr QuantDashboardWorkspaces::workbenchOwnLayout()
{
    return split(H, 0.20341608689263324,
                 quantRuntimeSidebar(split(H, 0.4961313180417656, panel("navigation"), panel("strategies"))),
                 split(V, 0.5556731731731733,
                       split(H, 0.65, split(H, 0.4984404910879656, panel("editor"), panel("parameters")), panel("surface")),
                       split(V, 0.6457204484139766,
                             split(H, 0.5850292543800857, split(H, 0.5, panel("backtest"), panel("rank")), panel("compare")),
                             panel("logs"))));
}

// Repeats the two sidebar ratios of workbenchOwnLayout(), so the left column has the same
// proportions in both sections. Change them in both places to keep that.
DockNodePtr QuantDashboardWorkspaces::authoringOwnLayout()
{
    return split(H, 0.20341608689263324,
                 quantRuntimeSidebar(split(H, 0.4961313180417656, panel("navigation"), panel("strategies"))),
                 panel("strategyProject"));
}

QuantWorkspaceFrame QuantDashboardWorkspaces::workbench()
{
    // frameOf() compares this whole string, version suffix included, so an id stored or passed
    // elsewhere must match it exactly.
    QuantWorkspaceFrame made = frame("tavrin-desk.quant-workbench.v3",
                                     instances({"navigation", "strategies", "localRuntime", "editor", "parameters",
                                                "backtest", "surface", "rank", "compare", "logs"}),
                                     &workbenchOwnLayout);
    made.sidePanelIds = strategySidebar;
    made.quantStore = true;
    return made;
}

// For "参数优化" the editor and backtest panels are named and the rest of the workbench stays. Any
// other stage, unknown ones included, hides nothing. workbench() itself still defines both panels;
// this just lists their ids.
QStringList QuantDashboardWorkspaces::workbenchHidden(const QString &stage)
{
    if (stage == u"参数优化")
        return {QStringLiteral("editor"), QStringLiteral("backtest")};
    return {};
}

QuantWorkspaceFrame QuantDashboardWorkspaces::authoring()
{
    QList<PanelInstanceDefinition> panels = instances({"navigation", "strategies", "localRuntime"});
    panels << PanelInstanceDefinition{QStringLiteral("strategyProject"), QStringLiteral("quant.strategyProject"), {}};
    QuantWorkspaceFrame made = frame("tavrin-desk.quant-strategy-authoring.v1", std::move(panels), &authoringOwnLayout);
    // The project panel's type is not in baseContents(), so the frame has to bring its descriptor
    // along. The three sidebar types are there already and are not repeated.
    made.ownContents = descriptors({{"quant.strategyProject", "策略编辑", standard, {380, 300}, true}});
    made.sidePanelIds = strategySidebar;
    return made;
}

// Needs no ownContents, since navigation, localRuntime and datasets are all base types.
QuantWorkspaceFrame QuantDashboardWorkspaces::dataManagement()
{
    QuantWorkspaceFrame made =
        frame("tavrin-desk.quant-data-management.v1", instances({"navigation", "localRuntime", "datasets"}), [] {
            // As in the workbench, localRuntime is an instance without a leaf here, and the
            // navigation leaf goes through quantRuntimeSidebar().
            return split(H, 0.13, quantRuntimeSidebar(panel("navigation")), panel("datasets"));
        });
    made.quantStore = true;
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::templates()
{
    // The instance id "templates" and its type "quant.strategyTemplates" differ, so the instance
    // is written out; instances() would have made the type "quant.templates", for which no
    // descriptor is given here.
    QuantWorkspaceFrame made =
        frame("tavrin-desk.quant-strategy-templates.v1", instances({"navigation"}) << PanelInstanceDefinition{
                  QStringLiteral("templates"), QStringLiteral("quant.strategyTemplates"), {}},
              [] { return split(H, 0.125, panel("navigation"), panel("templates")); });
    made.ownContents = descriptors({{"quant.strategyTemplates", "策略模板", standard, {340, 300}}});
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::environment()
{
    // Beside the settings, the strategy development panel: the hosted runs
    // on the local host and the older code editor, which no other section
    // shows.
    QList<PanelInstanceDefinition> panels = instances({"navigation"});
    panels << PanelInstanceDefinition{QStringLiteral("environmentSettings"), QStringLiteral("quant.environmentSettings"), {}};
    // This reuses the base type "quant.editor", so ownContents below describes the settings panel
    // alone.
    panels << instances({"editor"});
    QuantWorkspaceFrame made = frame("tavrin-desk.quant-environment-settings.v1", std::move(panels), [] {
        return split(H, 0.125, panel("navigation"), split(H, 0.55, panel("environmentSettings"), panel("editor")));
    });
    made.ownContents = descriptors({{"quant.environmentSettings", "环境与设置", standard, {340, 220}}});
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::marketplace()
{
    QuantWorkspaceFrame made = frame("tavrin-desk.quant-model-marketplace.v1", instances({"navigation", "modelMarketplace"}),
                                     [] { return split(H, 0.125, panel("navigation"), panel("modelMarketplace")); });
    // Navigation comes from the base types; the marketplace type is new and must be described
    // here.
    made.ownContents = descriptors({{"quant.modelMarketplace", "模型市场", standard, {420, 300}}});
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::replay()
{
    QuantWorkspaceFrame made = frame(
        "tavrin-desk.quant-replay.v1",
        instances({"navigation", "localRuntime", "replayControls", "replayChart", "replayPositions", "replayParameters",
                   "replayTimeline", "replayTrades", "replayEvents"}),
        [] {
            // Here localRuntime is an explicit leaf below navigation, without
            // quantRuntimeSidebar(). To the right, from top to bottom: positions and parameters,
            // then chart and controls, then trades, timeline and events.
            return split(H, 0.13, split(V, 0.7049211774553561, panel("navigation"), panel("localRuntime")),
                         split(V, 0.22321428571428573,
                               split(H, 0.5796091668776144, panel("replayPositions"), panel("replayParameters")),
                               split(V, 0.7029467486962193, split(H, 0.78, panel("replayChart"), panel("replayControls")),
                                     split(H, 0.73, split(H, 0.5, panel("replayTrades"), panel("replayTimeline")),
                                           panel("replayEvents")))));
        });
    // Describes the seven replay types; navigation and localRuntime are base types. Rows ending in
    // true own their title bar, which goes with embeddedTitleBars being set below.
    made.ownContents = descriptors({{"quant.replayControls", "回放控制", {640, 220}, {320, 72}},
                                    {"quant.replayChart", "回测行情图", {900, 560}, {360, 72}, true},
                                    {"quant.replayPositions", "3D 回测图", {300, 240}, {220, 72}},
                                    {"quant.replayParameters", "策略参数", {340, 300}, {220, 72}},
                                    {"quant.replayTimeline", "回测概览", {520, 190}, {240, 72}, true},
                                    {"quant.replayTrades", "交易", {640, 200}, {300, 72}, true},
                                    {"quant.replayEvents", "运行日志", {700, 200}, {340, 72}, true}});
    made.sidePanelIds = {QStringLiteral("navigation"), QStringLiteral("localRuntime")};
    made.embeddedTitleBars = true;
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::monitor()
{
    QList<PanelInstanceDefinition> panels =
        instances({"monitorNavigation", "monitorChart", "localRuntime", "monitorHeader", "monitorKpis", "execution",
                   "equity", "risk", "positions", "monitorLogs"});
    // Index 1 is monitorChart in the list above, so reordering that list would put the setting on
    // another panel. It has to be inserted before the list is moved into frame().
    panels[1].configuration.insert(QStringLiteral("monitorChartPlacementVersion"), 1);
    QuantWorkspaceFrame made = frame("tavrin-desk.quant-run-monitor.v3", std::move(panels), [] {
        // The nested vertical splits peel off one band at a time: the header, then the KPIs, then
        // a row of chart, execution and equity above a row of risk, positions and logs. The 0.57
        // therefore applies to the height left after header and KPIs.
        return split(H, 0.1379489479549031, split(V, 0.66, panel("monitorNavigation"), panel("localRuntime")),
                     split(V, 0.10268378063010501, panel("monitorHeader"),
                           split(V, 0.1426708592524232, panel("monitorKpis"),
                                 split(V, 0.57,
                                       split(H, 0.3678595756041532, panel("monitorChart"),
                                             split(H, 0.5597473100285729, panel("execution"), panel("equity"))),
                                       split(H, 0.31, panel("risk"),
                                             split(H, 0.57, panel("positions"), panel("monitorLogs")))))));
    });
    // The monitor has a navigation type of its own instead of the base one, so localRuntime is the
    // only instance whose type is not described here.
    made.ownContents = descriptors({{"quant.monitorNavigation", "量化模块导航", standard, {125, 220}},
                                    {"quant.monitorChart", "实时行情", standard, {280, 180}},
                                    {"quant.monitorHeader", "运行策略信息", standard, {320, 88}},
                                    {"quant.monitorKpis", "运行概况", standard, {520, 108}},
                                    {"quant.execution", "信号与执行", standard, {230, 135}},
                                    {"quant.equity", "收益曲线", standard, {240, 135}},
                                    {"quant.risk", "参数与风控", standard, {220, 120}},
                                    {"quant.positions", "持仓与订单", standard, {250, 120}},
                                    {"quant.monitorLogs", "运行日志", standard, {215, 120}, true}});
    made.embeddedTitleBars = true;
    made.quantStore = true;
    return made;
}

QuantWorkspaceFrame QuantDashboardWorkspaces::frameOf(const QString &workspaceId)
{
    // Builds the frames in this order and returns the first whose id matches; for the replay id
    // six frames are built and thrown away first. A new section must be added to this list, or its
    // id ends in the fallback below.
    for (QuantWorkspaceFrame (*make)() : {&workbench, &authoring, &dataManagement, &templates, &environment,
                                          &marketplace, &replay, &monitor}) {
        QuantWorkspaceFrame made = make();
        if (made.definition.id() == workspaceId)
            return made;
    }
    // An unknown or empty id gives the workbench, not an error. A caller that must tell the
    // difference can compare the returned definition's id with the one it asked for.
    return workbench();
}

} // namespace tavrin
