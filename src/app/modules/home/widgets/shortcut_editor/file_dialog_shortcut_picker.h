#pragma once

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_picker.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// The operating system's save and open dialogs, shown window-modal over
// the given widget's window without an event loop of their own.
class FileDialogShortcutPicker : public ShortcutFilePicker {
public:
    explicit FileDialogShortcutPicker(QWidget *context) : context_(context) {}

    QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                     QString extension) override;
    QCoro::Task<std::optional<QString>> pickOpenPath(QString title, QString extension) override;

private:
    QPointer<QWidget> context_;
};

} // namespace tavrin
