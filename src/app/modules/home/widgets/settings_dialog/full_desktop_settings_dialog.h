#pragma once

#include "app/modules/home/widgets/settings_dialog/controllers/settings_dialog_logic.h"
#include "app/routes/route_result.h"
#include "app/utils/reactive/subscription.h"
#include "theme/desktop_role_colors.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class DesktopShortcutSettings;
class FinancialText;
class FullDesktopShortcutSettings;
class KlinePreferences;
class ShortcutFilePicker;
class SystemLogic;

// What the settings dialog works with; the process's own where left empty.
struct FullDesktopSettingsDialogServices {
    DesktopShortcutSettings *shortcuts = nullptr;   // the process's when null
    std::shared_ptr<SystemLogic> settings = nullptr; // the registered one (made when missing) when null
    KlinePreferences *chart = nullptr;               // the process's when null
    // Factory of the editor's file dialogs (the system's when empty).
    std::function<std::unique_ptr<ShortcutFilePicker>()> filePicker = {};
};

// The modal "系统设置" window of the full desktop, shown inside its window
// over a dimming barrier: general, appearance, language, market and
// shortcut sections. It closes only through its own close path, which asks
// before dropping unsaved shortcut changes; Escape, a click outside and
// the window's close request all take that path.
class FullDesktopSettingsDialog : public QDialog {
    Q_OBJECT

public:
    static inline const QRgb accentGreen = desktopRoleColors(Brightness::dark).filledAction;
    static inline const QRgb accentGreenText = desktopRoleColors(Brightness::dark).onFilledAction;

    FullDesktopSettingsDialog(QWidget *context, int initialSection, FullDesktopSettingsDialogServices services = {});
    ~FullDesktopSettingsDialog() override;

    SettingsDialogLogic &logic() noexcept { return *logic_; }
    QWidget *panel() const noexcept { return panel_; }
    FullDesktopShortcutSettings *shortcutEditor() const noexcept { return editor_; }
    // Completes when the dialog has closed.
    RouteResult result() const { return result_; }
    void present();

    // Closes through the dialog's own close path.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void place();
    void rebuildSection();
    void rebuildSidebar();
    void refreshFooter();
    void requestClose();
    void end();
    QCoro::Task<bool> askDiscard();

    QPointer<QWidget> window_;
    FullDesktopSettingsDialogServices services_;
    std::shared_ptr<SystemLogic> settings_;
    std::unique_ptr<SettingsDialogLogic> logic_;
    RouteResult result_;

    QWidget *panel_ = nullptr;
    QWidget *body_ = nullptr;
    QWidget *sidebar_ = nullptr;
    QVBoxLayout *sidebarLayout_ = nullptr;
    QVBoxLayout *contentLayout_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *footer_ = nullptr;
    FinancialText *status_ = nullptr;
    QPushButton *closeText_ = nullptr;
    QPushButton *done_ = nullptr;
    QToolButton *closeIcon_ = nullptr;
    QList<QWidget *> lines_;
    FullDesktopShortcutSettings *editor_ = nullptr;
    std::vector<Subscription> watches_;
    bool restyling_ = false;
};

// Opens the settings dialog over the context's window and completes when
// it has closed; while one is open, a second request does nothing.
QCoro::Task<void> showFullDesktopSettingsDialog(QWidget *context, FullDesktopSettingsDialogServices services = {});
// Whether a settings dialog is open now.
bool settingsDialogOpen();

} // namespace tavrin
