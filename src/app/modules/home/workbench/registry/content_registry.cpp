/*
 * Keeps panel content descriptors in an ordered map keyed by type id, refusing bad entries before
 * anything is inserted.
 */
#include "app/modules/home/workbench/registry/content_registry.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

void ContentRegistry::registerDescriptor(PanelContentDescriptor descriptor)
{
    if (descriptor.typeId.isEmpty())
        throw ArgumentError(QStringLiteral("\"\""), QStringLiteral("typeId"));
    if (descriptors_.contains(descriptor.typeId))
        throw StateError(QStringLiteral("Content type is already registered: ") + descriptor.typeId);
    // The key is copied first, because the descriptor holding it is moved from in the very next
    // call.
    QString typeId = descriptor.typeId;
    descriptors_.insert(std::move(typeId), std::move(descriptor));
}

QList<PanelContentDescriptor> ContentRegistry::descriptors() const
{
    QList<PanelContentDescriptor> list;
    list.reserve(descriptors_.size());
    for (const auto &entry : descriptors_)
        list.append(*entry.value);
    return list;
}

} // namespace tavrin
