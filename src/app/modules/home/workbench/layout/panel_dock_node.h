#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"

#include <QString>

namespace tavrin {

// A leaf that shows one panel instance; identified by its panel id.
class PanelDockNode final : public DockNode {
public:
    explicit PanelDockNode(QString panelId) : panelId_(std::move(panelId)) {}

    const QString &panelId() const noexcept { return panelId_; }

    Kind kind() const noexcept override { return Kind::panel; }
    JsonObject toJson() const override;

private:
    QString panelId_;
};

} // namespace tavrin
