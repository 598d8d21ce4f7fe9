/*
 * Looks up a spec's ports by exact name through one shared scan. The returned pointer refers into
 * the spec's own list, so it must not outlive that spec or a change to the list.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_spec.h"

namespace tavrin {
namespace {

const CompositionPort *findPort(const QList<CompositionPort> &ports, QStringView name)
{
    for (const CompositionPort &port : ports) {
        if (port.name == name)
            return &port;
    }
    return nullptr;
}

} // namespace

const CompositionPort *CompositionSpec::input(QStringView name) const
{
    return findPort(inputs, name);
}

const CompositionPort *CompositionSpec::output(QStringView name) const
{
    return findPort(outputs, name);
}

} // namespace tavrin
