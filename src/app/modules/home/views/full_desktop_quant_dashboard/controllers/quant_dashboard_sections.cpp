/*
 * Maps the active section label and the authoring stage to the toolbar source and workspace id the
 * quant dashboard uses. Sections and stages are identified by their label text, compared exactly,
 * so changing a label also changes the key that callers must pass. Both lookups first send the
 * label through shown(), which makes an empty or unknown label act as the strategies section. Only
 * that section also looks at the stage.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"

namespace tavrin {

const QString QuantDashboardSections::marketplace = QStringLiteral("模型市场");
const QString QuantDashboardSections::strategies = QStringLiteral("我的策略");
const QString QuantDashboardSections::templates = QStringLiteral("策略模板");
const QString QuantDashboardSections::replay = QStringLiteral("回测回放");
const QString QuantDashboardSections::monitor = QStringLiteral("运行监控");
const QString QuantDashboardSections::dataManagement = QStringLiteral("数据管理");
const QString QuantDashboardSections::environment = QStringLiteral("环境与设置");

namespace {

const QString authoringWorkspace = QStringLiteral("tavrin-desk.quant-strategy-authoring.v1");
const QString strategyWorkbench = QStringLiteral("tavrin-desk.quant-workbench.v3");

} // namespace

const QList<QuantDashboardSection> &QuantDashboardSections::all()
{
    // Built on the first call from the label constants above, so a static initialiser in another
    // source file must not call this before those constants exist.
    static const QList<QuantDashboardSection> sections{
        {marketplace, Icon::storefront, QStringLiteral("tavrin-desk.quant-model-marketplace.v1")},
        {strategies, Icon::settings, authoringWorkspace},
        {templates, Icon::dashboardCustomize, QStringLiteral("tavrin-desk.quant-strategy-templates.v1")},
        {replay, Icon::playCircle, QStringLiteral("tavrin-desk.quant-replay.v1")},
        {monitor, Icon::monitorHeart, QStringLiteral("tavrin-desk.quant-run-monitor.v3")},
        {dataManagement, Icon::storage, QStringLiteral("tavrin-desk.quant-data-management.v1")},
        {environment, Icon::settings, QStringLiteral("tavrin-desk.quant-environment-settings.v1")}};
    return sections;
}

QString QuantDashboardSections::shown(const QString &active)
{
    for (const QuantDashboardSection &section : all()) {
        if (section.label == active)
            return active;
    }
    return strategies;
}

const QStringList &QuantDashboardSections::stages()
{
    // The order matters: isAuthoringStage() picks the first three by index, so a stage inserted or
    // moved there changes toolbar and workspace.
    static const QStringList stages{QStringLiteral("可视化"), QStringLiteral("代码"), QStringLiteral("指标设置"),
                                    QStringLiteral("回测结果"), QStringLiteral("参数优化")};
    return stages;
}

bool QuantDashboardSections::isAuthoringStage(const QString &stage)
{
    // An unknown stage gives false and is handled like 回测结果 or 参数优化.
    return stage == stages().at(0) || stage == stages().at(1) || stage == stages().at(2);
}

QuantToolbarSource QuantDashboardSections::toolbarSource(const QString &active, const QString &stage)
{
    const QString section = shown(active);
    if (section == marketplace)
        return QuantToolbarSource::marketplace;
    if (section == templates)
        return QuantToolbarSource::templates;
    if (section == replay)
        return QuantToolbarSource::replay;
    if (section == monitor)
        return QuantToolbarSource::monitor;
    if (section == dataManagement)
        return QuantToolbarSource::dataManagement;
    if (section == environment)
        return QuantToolbarSource::environment;
    // Only the strategies section gets here. An unknown label with stage 代码 gives authoring; with
    // 参数优化 it gives workbench.
    return isAuthoringStage(stage) ? QuantToolbarSource::authoring : QuantToolbarSource::workbench;
}

QString QuantDashboardSections::workspaceId(const QString &active, const QString &stage)
{
    const QString section = shown(active);
    // Checked before the table, whose single id for this section fits only the authoring stages:
    // 回测结果 must give the workbench id instead.
    if (section == strategies)
        return isAuthoringStage(stage) ? authoringWorkspace : strategyWorkbench;
    for (const QuantDashboardSection &entry : all()) {
        if (entry.label == section)
            return entry.workspaceId;
    }
    return strategyWorkbench;
}

} // namespace tavrin
