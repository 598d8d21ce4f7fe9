/*
 * Pins the fixed tables behind the quant dashboard: the toolbar and workspace for a section and
 * stage, the panel descriptors, and the dock tree each workspace starts with. Rows and trees are
 * turned into text first, so one string comparison covers order, sizes, ids, axes and ratios, and
 * a failure prints both sides in full. describe() does this for trees and serves both the default
 * layouts and the fallback builders. The expected text is exact, so a deliberate change to a table
 * has to be made here as well.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_workspaces.h"

#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// "id H|V ratio (first, second)" with panel leaves as their ids; ratios
// in the shortest form that reads back as the same double.
QString describe(const DockNodePtr &node, bool withIds)
{
    // A null child and a node of unknown kind get a text of their own, so a malformed tree shows
    // up as a difference in the output instead of crashing the test.
    if (!node)
        return QStringLiteral("none");
    // Panels end the recursion. Their ids are printed even when withIds is false, since that flag
    // drops only the ids of splits.
    if (const PanelDockNode *panel = node->asPanel())
        return panel->panelId();
    const SplitDockNode *split = node->asSplit();
    if (!split)
        return QStringLiteral("?");
    // A split is written before its children, first child before second, so nesting and sides can
    // both be read from the text. Without ids, a vertical split at 0.66 over two panels reads "V
    // 0.66 (navigation, localRuntime)".
    return (withIds ? split->id() + u' ' : QString()) +
           (split->axis() == DockAxis::horizontal ? QStringLiteral("H ") : QStringLiteral("V ")) +
           JsonNumber::fromDouble(split->ratio()).text() + QStringLiteral(" (") + describe(split->first(), withIds) +
           QStringLiteral(", ") + describe(split->second(), withIds) + u')';
}

TEST(QuantDashboardSections, ToolbarsAndWorkspacesFollowTheSectionAndStage)
{
    struct Case {
        QString section;
        QString stage;
        QuantToolbarSource toolbar;
        QString workspace;
    };
    // The stage matters only inside the strategy section: 可视化 and 指标设置 lead to authoring, 回测结果 and
    // 参数优化 to the workbench. Other known sections ignore it, which is why 策略模板 is paired with 回测结果
    // and still gives the templates workspace.
    const QList<Case> cases{
        {QStringLiteral("模型市场"), QStringLiteral("代码"), QuantToolbarSource::marketplace,
         QStringLiteral("tavrin-desk.quant-model-marketplace.v1")},
        {QStringLiteral("我的策略"), QStringLiteral("可视化"), QuantToolbarSource::authoring,
         QStringLiteral("tavrin-desk.quant-strategy-authoring.v1")},
        {QStringLiteral("我的策略"), QStringLiteral("指标设置"), QuantToolbarSource::authoring,
         QStringLiteral("tavrin-desk.quant-strategy-authoring.v1")},
        {QStringLiteral("我的策略"), QStringLiteral("回测结果"), QuantToolbarSource::workbench,
         QStringLiteral("tavrin-desk.quant-workbench.v3")},
        {QStringLiteral("我的策略"), QStringLiteral("参数优化"), QuantToolbarSource::workbench,
         QStringLiteral("tavrin-desk.quant-workbench.v3")},
        // Any other label shows the strategy section.
        {QStringLiteral("unknown"), QStringLiteral("回测结果"), QuantToolbarSource::workbench,
         QStringLiteral("tavrin-desk.quant-workbench.v3")},
        {QStringLiteral("策略模板"), QStringLiteral("回测结果"), QuantToolbarSource::templates,
         QStringLiteral("tavrin-desk.quant-strategy-templates.v1")},
        {QStringLiteral("回测回放"), QStringLiteral("可视化"), QuantToolbarSource::replay,
         QStringLiteral("tavrin-desk.quant-replay.v1")},
        {QStringLiteral("运行监控"), QStringLiteral("可视化"), QuantToolbarSource::monitor,
         QStringLiteral("tavrin-desk.quant-run-monitor.v3")},
        {QStringLiteral("数据管理"), QStringLiteral("可视化"), QuantToolbarSource::dataManagement,
         QStringLiteral("tavrin-desk.quant-data-management.v1")},
        {QStringLiteral("环境与设置"), QStringLiteral("可视化"), QuantToolbarSource::environment,
         QStringLiteral("tavrin-desk.quant-environment-settings.v1")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuantDashboardSections::toolbarSource(c.section, c.stage), c.toolbar) << c.section.toStdString();
        EXPECT_EQ(QuantDashboardSections::workspaceId(c.section, c.stage), c.workspace) << c.section.toStdString();
    }
    // The order is part of the check, not just the set of labels. The fallback label "unknown"
    // from the cases above must not appear among them.
    QStringList labels;
    for (const QuantDashboardSection &section : QuantDashboardSections::all())
        labels << section.label;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("模型市场"), QStringLiteral("我的策略"), QStringLiteral("策略模板"),
                                   QStringLiteral("回测回放"), QStringLiteral("运行监控"), QStringLiteral("数据管理"),
                                   QStringLiteral("环境与设置")}));
}

TEST(QuantDashboardWorkspaces, TheBaseRegistryInOrderWithTheSharedSidebarWidth)
{
    // Kept in a variable because the rows below compare pointers: a panel counts as shared only if
    // it holds this very object, not another one of equal width.
    const auto width = std::make_shared<SharedPanelWidth>(nullptr, 200);
    const QList<PanelContentDescriptor> base = QuantDashboardWorkspaces::baseContents(width);
    QStringList rows;
    for (const PanelContentDescriptor &d : base) {
        // The row reads type id, title, default size, minimum size and an optional mark. The first
        // arg() call fills %1 and %2 together, and each later one fills the lowest marker left, so
        // the calls must stay in this order.
        rows << QStringLiteral("%1 %2 %3x%4 %5x%6%7")
                    .arg(d.typeId, d.title)
                    .arg(d.defaultSize.width)
                    .arg(d.defaultSize.height)
                    .arg(d.minimumSize.width)
                    .arg(d.minimumSize.height)
                    .arg(d.sharedWidth == width ? QStringLiteral(" shared") : QString());
    }
    // Only navigation and localRuntime carry the shared width. Both still keep default widths of
    // their own, 196 and 466, although the shared object was built with 200.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("quant.navigation 量化模块 196x340 142x220 shared"),
                                 QStringLiteral("quant.strategies 我的策略 270x340 215x220"),
                                 QStringLiteral("quant.localRuntime 本地运行 466x245 174x120 shared"),
                                 QStringLiteral("quant.editor 策略开发 360x260 220x145"),
                                 QStringLiteral("quant.parameters 策略参数 360x260 195x145"),
                                 QStringLiteral("quant.backtest 上次回测结果 (v2.3) 360x260 270x145"),
                                 QStringLiteral("quant.surface 参数优化曲面 360x260 220x135"),
                                 QStringLiteral("quant.rank 优化结果排行 (1,200) 360x260 230x135"),
                                 QStringLiteral("quant.compare 回测成绩对比 360x260 230x135"),
                                 QStringLiteral("quant.logs 运行日志 360x260 400x90"),
                                 QStringLiteral("quant.datasets 数据管理 360x260 680x360")}));
    const auto titles = [](const QString &stage) {
        QStringList shown;
        for (const PanelContentDescriptor &d : QuantDashboardWorkspaces::projectResultContents(stage))
            shown << d.title;
        return shown;
    };
    // The fourth panel depends on the stage: 优化配置 for 参数优化, but 3D 回测与优化 for 回测结果 in the list
    // below. The index needs at least four descriptors.
    EXPECT_EQ(titles(QStringLiteral("参数优化")).at(3), QStringLiteral("优化配置"));
    EXPECT_EQ(titles(QStringLiteral("回测结果")),
              (QStringList{QStringLiteral("策略与运行"), QStringLiteral("策略参数"), QStringLiteral("回测结果"),
                           QStringLiteral("3D 回测与优化"), QStringLiteral("优化试验"), QStringLiteral("历史对比"),
                           QStringLiteral("运行日志")}));
    // These are panel ids as they stand in the dock tree, not type ids such as quant.editor and
    // not titles. Only the optimisation stage hides any; the result stage gives an empty list.
    EXPECT_EQ(QuantDashboardWorkspaces::workbenchHidden(QStringLiteral("参数优化")),
              (QStringList{QStringLiteral("editor"), QStringLiteral("backtest")}));
    EXPECT_TRUE(QuantDashboardWorkspaces::workbenchHidden(QStringLiteral("回测结果")).isEmpty());
}

TEST(QuantDashboardWorkspaces, DefaultTreesComeFromTheShellsTableNodeByNode)
{
    struct Case {
        QuantWorkspaceFrame frame;
        QString tree;
    };
    // Split ids end in a number counted from the root, through the whole first child and then the
    // second. In the workbench the root is 1, its left side takes 2 and 3, and its right side
    // starts at 4. Adding or removing a split therefore renumbers those after it, and the expected
    // text must follow.
    const QList<Case> cases{
        {QuantDashboardWorkspaces::workbench(),
         QStringLiteral("default-quant-workbench.v3-1 H 0.14530291763733585 (default-quant-workbench.v3-2 V 0.66 "
                        "(default-quant-workbench.v3-3 H 0.485201869155408 (navigation, strategies), localRuntime), "
                        "default-quant-workbench.v3-4 V 0.4080822150180943 (default-quant-workbench.v3-5 H 0.65 "
                        "(default-quant-workbench.v3-6 H 0.57 (editor, parameters), backtest), "
                        "default-quant-workbench.v3-7 V 0.5951474431288936 (default-quant-workbench.v3-8 H 0.35 "
                        "(surface, default-quant-workbench.v3-9 H 0.3904424883180585 (rank, compare)), logs)))")},
        {QuantDashboardWorkspaces::authoring(),
         QStringLiteral("default-quant-strategy-authoring.v1-1 H 0.20341608689263324 (default-quant-strategy-authoring.v1-2 V "
                        "0.66 (default-quant-strategy-authoring.v1-3 H 0.4961313180417656 (navigation, "
                        "strategies), localRuntime), strategyProject)")},
        {QuantDashboardWorkspaces::dataManagement(),
         QStringLiteral("default-quant-data-management.v1-1 H 0.13 (default-quant-data-management.v1-2 V 0.66 "
                        "(navigation, localRuntime), datasets)")},
        {QuantDashboardWorkspaces::templates(),
         QStringLiteral("default-quant-strategy-templates.v1-1 H 0.125 (navigation, templates)")},
        {QuantDashboardWorkspaces::environment(),
         QStringLiteral("default-quant-environment-settings.v1-1 H 0.125 (navigation, "
                        "default-quant-environment-settings.v1-2 H 0.55 (environmentSettings, editor))")},
        {QuantDashboardWorkspaces::marketplace(),
         QStringLiteral("default-quant-model-marketplace.v1-1 H 0.125 (navigation, modelMarketplace)")},
    };
    // Compared with ids on, so the numbering is checked along with the shape. The conversion to
    // std::string lets a failure print readable text, and the definition id tells which workspace
    // it was.
    for (const Case &c : cases)
        EXPECT_EQ(describe(c.frame.definition.defaultLayout(), true).toStdString(), c.tree.toStdString()) << c.frame.definition.id().toStdString();
    // The replay and the run monitor take the table's trees too (their
    // first split is the table's).
    for (const QuantWorkspaceFrame &frame : {QuantDashboardWorkspaces::replay(), QuantDashboardWorkspaces::monitor()})
        EXPECT_TRUE(frame.definition.defaultLayout()->asSplit()->id().startsWith(QStringLiteral("default-quant-")));
}

TEST(QuantDashboardWorkspaces, TheOwnBuildersAreTheFallbackTrees)
{
    // Compared without split ids, so only axes, ratios and panels count. This tree is not the
    // default one: its root ratio is 0.2034 instead of 0.1453, and surface sits beside the editor
    // and parameters where the default has backtest.
    EXPECT_EQ(describe(QuantDashboardWorkspaces::workbenchOwnLayout(), false).toStdString(),
              QStringLiteral("H 0.20341608689263324 (V 0.66 (H 0.4961313180417656 (navigation, strategies), "
                             "localRuntime), V 0.5556731731731733 (H 0.65 (H 0.4984404910879656 (editor, "
                             "parameters), surface), V 0.6457204484139766 (H 0.5850292543800857 (H 0.5 (backtest, rank), "
                             "compare), logs)))").toStdString());
    // Here the fallback has the same axes, ratios and panels as the default authoring tree above,
    // so a change to one of them has to be weighed against the other.
    EXPECT_EQ(describe(QuantDashboardWorkspaces::authoringOwnLayout(), false).toStdString(),
              QStringLiteral("H 0.20341608689263324 (V 0.66 (H 0.4961313180417656 (navigation, strategies), "
                             "localRuntime), strategyProject)").toStdString());
    const QuantWorkspaceFrame authoring = QuantDashboardWorkspaces::authoring();
    // Fatal, because first() on an empty list is not allowed and the checks below all use it.
    ASSERT_EQ(authoring.ownContents.size(), 1);
    EXPECT_EQ(authoring.ownContents.first().typeId, QStringLiteral("quant.strategyProject"));
    EXPECT_EQ(authoring.ownContents.first().minimumSize.width, 380);
    EXPECT_TRUE(authoring.ownContents.first().ownsTitleBar);
    EXPECT_FALSE(authoring.embeddedTitleBars);
    // The side panels are the leaves under the root's first child, in tree order. The
    // strategyProject panel fills the second child and is not one of them.
    EXPECT_EQ(authoring.sidePanelIds, (QStringList{QStringLiteral("navigation"), QStringLiteral("strategies"),
                                                   QStringLiteral("localRuntime")}));
}

} // namespace
} // namespace tavrin
