#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"

#include <QString>
#include <QStringList>

namespace tavrin {

// Several panels in one place, one shown at a time.
class TabDockNode final : public DockNode {
public:
    TabDockNode(QString id, QStringList panelIds, QString activePanelId)
        : id_(std::move(id)), panelIds_(std::move(panelIds)), activePanelId_(std::move(activePanelId))
    {
    }

    const QString &id() const noexcept { return id_; }
    // The tabs in tab order.
    const QStringList &panelIds() const noexcept { return panelIds_; }
    const QString &activePanelId() const noexcept { return activePanelId_; }

    Kind kind() const noexcept override { return Kind::tabs; }
    JsonObject toJson() const override;

private:
    QString id_;
    QStringList panelIds_;
    QString activePanelId_;
};

} // namespace tavrin
