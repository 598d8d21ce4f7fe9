/*
 * Creates the settings controller with its collaborators and registers it in the container, either
 * on first demand or at once when a caller needs it now.
 */
#include "app/modules/settings/bindings/settings_binding.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/personal/views/file_dialog_image_picker.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

std::shared_ptr<SettingsLogic> makeLogic(DependencyContainer &container)
{
    // The navigation is one shared object, while each controller gets an image picker of its own.
    return std::make_shared<SettingsLogic>(container, WidgetAccountFlowNavigation::shared(),
                                           std::make_shared<FileDialogImagePicker>());
}

} // namespace

void SettingsBinding::dependencies(DependencyContainer &container, const QVariant &)
{
    // The factory keeps a reference to the container, so the container must outlive this
    // registration.
    container.lazyPut<SettingsLogic>([&container] { return makeLogic(container); });
}

std::shared_ptr<SettingsLogic> SettingsBinding::logic(DependencyContainer &container)
{
    if (auto registered = container.tryFind<SettingsLogic>())
        return registered;
    return container.put<SettingsLogic>(makeLogic(container));
}

} // namespace tavrin
