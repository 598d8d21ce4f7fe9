/*
 * Wraps a child widget and carries a controller pointer that widgets below find by walking up
 * their parents. setController swaps the pointer and signals it, so that they can look it up
 * again.
 */
#include "app/quant/presentation/workbench/quant_settings_form_scope.h"

#include <QVBoxLayout>

namespace tavrin {

QuantSettingsFormScope::QuantSettingsFormScope(QuantSettingsFormController *controller, QWidget *child,
                                               QWidget *parent)
    : QWidget(parent), controller_(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (child)
        column->addWidget(child);
}

void QuantSettingsFormScope::setController(QuantSettingsFormController *controller)
{
    // The signal means a real change; setting the same controller again stays silent.
    if (controller == controller_)
        return;
    controller_ = controller;
    emit controllerChanged();
}

QuantSettingsFormScope *QuantSettingsFormScope::scopeOf(const QWidget *place)
{
    // The walk begins at the parent, so a scope asked about itself finds the next one out, and
    // with nested scopes the nearest wins.
    for (QWidget *widget = place ? place->parentWidget() : nullptr; widget; widget = widget->parentWidget())
        if (auto *scope = qobject_cast<QuantSettingsFormScope *>(widget))
            return scope;
    return nullptr;
}

QuantSettingsFormController *QuantSettingsFormScope::maybeOf(const QWidget *place)
{
    // Null has two sources: no scope around the place, or a scope that holds no controller.
    const QuantSettingsFormScope *scope = scopeOf(place);
    return scope ? scope->controller() : nullptr;
}

} // namespace tavrin
