/*
 * Builds the system settings dialog on a GalleryPage stage for the screenshots. Both screens go
 * through openDialog(), which prepares the signed-in demo, hands the dialog the shared demo
 * shortcuts and presents it. The capture screen then drives that dialog with a click and a key
 * press. Callers receive the stage, not the dialog.
 */
#include "screenshots/settings_dialog_gallery.h"

#include "app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.h"
#include "app/modules/home/widgets/shortcut_editor/full_desktop_shortcut_settings.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_capture_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/settings_security_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QToolButton>
#include <QPointer>

namespace tavrin {

namespace {

// Demo bindings kept apart from the user's own file.
DesktopShortcutSettings &demoShortcuts()
{
    // Both statics live until the program ends. The settings are given the store's address, so the
    // store is made first and destroyed last.
    static DesktopShortcutFileStore store(QDir::temp().filePath(QStringLiteral("settings-dialog-gallery")));
    static DesktopShortcutSettings settings(&store);
    return settings;
}

FullDesktopSettingsDialog *openDialog(QWidget *stage, const ScreenContext &context, int section)
{
    withSignedInDemo(context);
    FullDesktopSettingsDialogServices services;
    services.shortcuts = &demoShortcuts();
    auto *dialog = new FullDesktopSettingsDialog(stage, section, services);
    // The draft gives app.search function key 5 and leaves chart.next with an empty chord list. It
    // is set before present(), so the dialog is presented with the draft in place.
    if (section == SettingsDialogLogic::shortcutsSection) {
        using K = DesktopLogicalKey;
        dialog->logic().setShortcutDraft({{QStringLiteral("app.search"), {DesktopKeyChord(K::function(5))}},
                                          {QStringLiteral("chart.next"), {}}});
    }
    dialog->present();
    return dialog;
}

} // namespace

std::unique_ptr<QWidget> settingsDialogScreen(const ScreenContext &context, int section)
{
    auto stage = std::make_unique<GalleryPage>();
    openDialog(stage.get(), context, section);
    return stage;
}

std::unique_ptr<QWidget> shortcutCaptureScreen(const ScreenContext &context)
{
    auto stage = std::make_unique<GalleryPage>();
    FullDesktopSettingsDialog *dialog = openDialog(stage.get(), context, SettingsDialogLogic::shortcutsSection);
    auto *edit = dialog->shortcutEditor()->findChild<QToolButton *>(QStringLiteral("shortcut-edit-chart.previous"));
    edit->click();
    // The stage is not shown yet: the capture's route is its last dialog.
    const auto routes = stage->findChildren<FullDesktopDialogRoute *>(QString(), Qt::FindDirectChildrenOnly);
    // Without a route or a capture body the key press is skipped, and the stage is returned
    // without the conflict.
    if (auto *body = routes.isEmpty() ? nullptr : routes.last()->frame()->findChild<ShortcutCaptureBody *>()) {
        // Ctrl + 1 switches to the trade page: the dialog shows the conflict.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier);
        // sendEvent() delivers at once, so the body has handled the key before the stage is
        // returned and the event can live on the stack.
        QCoreApplication::sendEvent(body, &press);
    }
    return stage;
}

} // namespace tavrin
