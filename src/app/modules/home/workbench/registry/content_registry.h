#pragma once

#include "app/modules/home/workbench/registry/panel_content_descriptor.h"
#include "app/modules/home/workbench/workspace/ordered_map.h"

#include <QList>
#include <QString>

namespace tavrin {

// The catalogue of the panel content types a workspace's instances may
// show, in registration order.
class ContentRegistry {
public:
    ContentRegistry() = default;

    // Throws ArgumentError (argument "typeId") for an empty type id and
    // StateError "Content type is already registered: <id>" for a repeat;
    // the registry is unchanged in both cases.
    void registerDescriptor(PanelContentDescriptor descriptor);

    // A new list of the descriptors in registration order.
    QList<PanelContentDescriptor> descriptors() const;
    // The descriptor of the type, or nullptr.
    const PanelContentDescriptor *operator[](const QString &typeId) const { return descriptors_.find(typeId); }
    // The registered type ids (for the snapshot codec).
    QStringList typeIds() const { return descriptors_.keys(); }

private:
    OrderedMap<PanelContentDescriptor> descriptors_;
};

} // namespace tavrin
