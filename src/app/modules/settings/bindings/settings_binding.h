#pragma once

#include <QVariant>

#include <memory>

namespace tavrin {

class DependencyContainer;
class SettingsLogic;

// The settings route's binding: registers the settings controller lazily,
// with the widget navigation and the file dialog it works through. The
// pages of the settings centre take the registered controller, and
// register one themselves only when none is.
class SettingsBinding {
public:
    static void dependencies(DependencyContainer &container, const QVariant &arguments);
    // The registered controller, registered first when none is.
    static std::shared_ptr<SettingsLogic> logic(DependencyContainer &container);

    SettingsBinding() = delete;
};

} // namespace tavrin
