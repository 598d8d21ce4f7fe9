#pragma once

#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <memory>

class QComboBox;
class QSlider;

namespace tavrin {

class DependencyContainer;
class SettingsSwitch;
class SystemLogic;

// The system settings: theme, language, sound effects and the quote
// flash, and on the desktop form the desktop UI mode too. Every control
// shows the controller's field and hands changes to it.
class SystemPage : public SettingsFormsPage {
    Q_OBJECT

public:
    // The controller is the registered one (registered now when none is).
    explicit SystemPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~SystemPage() override;

    SystemLogic &logic() const { return *logic_; }

    // The parts of the form shown; the mode choice only on the desktop.
    SettingsSwitch *themeSwitch() const { return shown().theme; }
    SettingsSwitch *soundSwitch() const { return shown().sound; }
    QSlider *flashSlider() const { return shown().flash; }
    QWidget *languageRow() const { return shown().language; }
    QComboBox *desktopUiModeChoice() const { return shown().mode; }

    // The language chooser over this page, following the controller.
    void openLanguagePage();

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;

private:
    struct Parts {
        SettingsSwitch *theme = nullptr;
        SettingsSwitch *sound = nullptr;
        QSlider *flash = nullptr;
        QWidget *language = nullptr;
        QComboBox *mode = nullptr;
    };

    const Parts &shown() const { return isDesktopForm() ? desktop_ : compact_; }
    SettingsSwitch *themeSwitchFor(QWidget *parent);
    SettingsSwitch *soundSwitchFor(QWidget *parent);
    QWidget *flashBlock(Parts &parts, bool desktop);
    QWidget *languageLabel();
    QComboBox *modeChoice();
    QWidget *infoCards();

    std::shared_ptr<SystemLogic> logic_;
    Parts compact_;
    Parts desktop_;
};

} // namespace tavrin
