#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class DesktopShortcutSettings;

// The state of the system settings dialog: the selected section and the
// shortcut draft, which only "完成" saves. Live shortcuts stay suspended
// for as long as it lives.
class SettingsDialogLogic {
public:
    static constexpr int sectionCount = 5;
    static constexpr int shortcutsSection = 4;

    struct Hooks {
        // Asks whether the unsaved shortcut changes may go; true discards.
        std::function<QCoro::Task<bool>()> confirmDiscard;
        // Ends the dialog (allowPop is set by then).
        std::function<void()> finishClose;
    };

    SettingsDialogLogic(DesktopShortcutSettings &shortcuts, int initialSection, Hooks hooks);
    ~SettingsDialogLogic();
    SettingsDialogLogic(const SettingsDialogLogic &) = delete;
    SettingsDialogLogic &operator=(const SettingsDialogLogic &) = delete;

    // The dialog's size in a window of the given size: 48 px less, at most
    // 980 x 720, or 1280 x 826 in the shortcuts section.
    static QSize dialogSize(QSize window, int section);

    DesktopShortcutSettings &shortcuts() const noexcept { return shortcuts_; }
    const Observable<int> &sectionIndex() const noexcept { return sectionIndex_; }
    void selectSection(int index);
    bool inShortcuts() const { return sectionIndex_() == shortcutsSection; }

    const Observable<DesktopShortcutBindings> &shortcutDraft() const noexcept { return draft_; }
    // The editor's new draft; a save error goes with it.
    void setShortcutDraft(DesktopShortcutBindings draft);

    const Observable<bool> &saving() const noexcept { return saving_; }
    const Observable<bool> &confirmingDiscard() const noexcept { return confirmingDiscard_; }
    const Observable<std::optional<QString>> &saveError() const noexcept { return saveError_; }
    bool allowPop() const noexcept { return allowPop_; }
    // The draft differs from the saved bindings as encoded text, so that
    // the same entries in another order count.
    bool dirty() const;

    // "完成": saves a dirty draft, then closes; a failed save keeps the
    // dialog and the draft and tells why.
    QCoro::Task<void> save();
    // Every other way out: asks first when the draft is dirty.
    QCoro::Task<void> close();

private:
    void finishClose();

    DesktopShortcutSettings &shortcuts_;
    Hooks hooks_;
    Observable<int> sectionIndex_;
    Observable<DesktopShortcutBindings> draft_;
    Observable<bool> saving_{false};
    Observable<bool> confirmingDiscard_{false};
    Observable<std::optional<QString>> saveError_;
    bool allowPop_ = false;
    AliveToken alive_;
};

} // namespace tavrin
