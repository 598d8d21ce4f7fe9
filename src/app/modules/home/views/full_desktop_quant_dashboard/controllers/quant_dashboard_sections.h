#pragma once

#include "theme/icon.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// One section of the quant dashboard: its rail label (a source text), its
// icon and the id of the docking workspace it shows.
struct QuantDashboardSection {
    QString label;
    Icon icon;
    QString workspaceId;
};

// Which workspace's toolbar the top bar shows.
enum class QuantToolbarSource {
    marketplace,
    authoring,
    workbench,
    templates,
    replay,
    monitor,
    dataManagement,
    environment
};

// The dashboard's sections and the stages of its strategy section.
class QuantDashboardSections {
public:
    static const QString marketplace;
    static const QString strategies;
    static const QString templates;
    static const QString replay;
    static const QString monitor;
    static const QString dataManagement;
    static const QString environment;

    // In rail order; the first is the initial section.
    static const QList<QuantDashboardSection> &all();
    // The section a label shows: any unknown label shows the strategy section.
    static QString shown(const QString &active);
    // "可视化", "代码", "指标设置", "回测结果", "参数优化".
    static const QStringList &stages();
    static bool isAuthoringStage(const QString &stage);
    static QuantToolbarSource toolbarSource(const QString &active, const QString &stage);
    // The workspace the section shows in that stage.
    static QString workspaceId(const QString &active, const QString &stage);

    QuantDashboardSections() = delete;
};

} // namespace tavrin
