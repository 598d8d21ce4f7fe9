#pragma once

#include "app/modules/settings/notice/views/switch_settings_page.h"

namespace tavrin {

class DependencyContainer;

// The privacy settings: five switches, each sent with the others at once
// and put back when the server refuses them; the page stays open.
class SocialPage : public SwitchSettingsPage {
    Q_OBJECT

public:
    explicit SocialPage(DependencyContainer &container, QWidget *parent = nullptr);

    static SwitchSettingsContent content();

private:
    SocialPage(std::shared_ptr<SettingsLogic> logic, QWidget *parent);
};

} // namespace tavrin
