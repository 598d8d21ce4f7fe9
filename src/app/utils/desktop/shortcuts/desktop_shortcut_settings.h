#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QKeyEvent;

namespace tavrin {

class DesktopShortcutFileStore;

// The keyboard bindings of the whole process: the user's overrides, read
// from the bindings file at start-up and replaced only by a save. Every
// assignment tells the listeners, even of an equal map, so that a layer
// that binds keys rebuilds after each save.
class DesktopShortcutSettings {
public:
    // Saves through the given file store, or through the application's
    // (made at first use) when none is given; the store must outlive it.
    explicit DesktopShortcutSettings(DesktopShortcutFileStore *store = nullptr);
    DesktopShortcutSettings(const DesktopShortcutSettings &) = delete;
    DesktopShortcutSettings &operator=(const DesktopShortcutSettings &) = delete;

    // The process's settings, made at first use.
    static DesktopShortcutSettings &instance();
    // Loads the bindings file into instance(); never fails (see restore).
    static QCoro::Task<void> restoreSaved();

    // Takes the file's bindings as the value. Any failure (unreadable,
    // oversized, not JSON, another platform, a rejected binding) is logged
    // with the file's path and the reason, keeps the value and leaves the
    // file as it is. The reason, empty when the file was taken or there is
    // none.
    QCoro::Task<QString> restore();

    const DesktopShortcutRegistry &registry() const noexcept { return registry_; }
    const Observable<DesktopShortcutBindings> &value() const noexcept { return value_; }
    // A copy of the value to edit; editing it never touches the value.
    DesktopShortcutBindings draft() const { return value_.value(); }
    // The user's chords of the command, else its defaults.
    QList<DesktopKeyChord> bindings(QStringView commandId) const;

    // Validates (every rule of the bindings document, by encoding and
    // decoding it), persists, then publishes the map. Throws the decode's
    // FormatException, or the store's FileSystemException; either leaves
    // the value and the file as they were.
    QCoro::Task<void> save(DesktopShortcutBindings map);

    // While suspended (a counter: each suspend needs its resume), no live
    // shortcut fires, so that keys captured by the shortcut editor do not
    // act.
    void suspend() { ++suspensions_; }
    void resume();
    int suspensions() const noexcept { return suspensions_; }

    // -1 for the previous candle, +1 for the next, nothing for any other
    // event (key-ups and repeats included) or while suspended.
    std::optional<int> chartDirection(const QKeyEvent &event) const;

private:
    DesktopShortcutFileStore &store() const;
    void assign(DesktopShortcutBindings next);

    DesktopShortcutRegistry registry_;
    DesktopShortcutFileStore *store_;
    Observable<DesktopShortcutBindings> value_;
    int suspensions_ = 0;
    // Coroutines resume on the settings only while it lives.
    AliveToken alive_;
};

} // namespace tavrin
