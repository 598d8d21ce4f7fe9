#pragma once

#include "app/modules/settings/notice/views/switch_settings_page.h"

namespace tavrin {

class DependencyContainer;

// The notification settings: six switches. A change is sent with the other
// switches; once the server has accepted it the page closes.
class NoticePage : public SwitchSettingsPage {
    Q_OBJECT

public:
    explicit NoticePage(DependencyContainer &container, QWidget *parent = nullptr);

    static SwitchSettingsContent content();

private:
    NoticePage(std::shared_ptr<SettingsLogic> logic, QWidget *parent);
};

} // namespace tavrin
