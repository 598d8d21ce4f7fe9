#pragma once

#include "app/modules/home/workbench/layout/dock_axis.h"
#include "app/modules/home/workbench/layout/dock_node.h"

#include <QString>

namespace tavrin {

// Divides its area between two subtrees along its axis; `ratio` is the
// share the first side takes. The constructor checks nothing: validity is
// the layout engine's concern.
class SplitDockNode final : public DockNode {
public:
    SplitDockNode(QString id, DockAxis axis, double ratio, DockNodePtr first, DockNodePtr second)
        : id_(std::move(id)), axis_(axis), ratio_(ratio), first_(std::move(first)), second_(std::move(second))
    {
    }

    const QString &id() const noexcept { return id_; }
    DockAxis axis() const noexcept { return axis_; }
    double ratio() const noexcept { return ratio_; }
    const DockNodePtr &first() const noexcept { return first_; }
    const DockNodePtr &second() const noexcept { return second_; }

    Kind kind() const noexcept override { return Kind::split; }
    JsonObject toJson() const override;

private:
    QString id_;
    DockAxis axis_;
    double ratio_;
    DockNodePtr first_;
    DockNodePtr second_;
};

} // namespace tavrin
