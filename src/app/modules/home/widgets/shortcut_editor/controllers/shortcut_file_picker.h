#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// The save and open dialogs of the shortcut export and import: the
// operating system's file dialogs on screen, a stand-in in tests. Neither
// may run an event loop of its own.
class ShortcutFilePicker {
public:
    virtual ~ShortcutFilePicker() = default;

    // The path to write, or nothing when the user cancelled. `extension`
    // has no dot ("json").
    virtual QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                             QString extension) = 0;
    // The one file picked, or nothing.
    virtual QCoro::Task<std::optional<QString>> pickOpenPath(QString title, QString extension) = 0;
};

} // namespace tavrin
