#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/source_folder_picker.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// The operating system's folder dialog, window-modal over the context's
// window, without an event loop of its own.
class FileDialogSourceFolderPicker : public SourceFolderPicker {
public:
    explicit FileDialogSourceFolderPicker(QWidget *context) : context_(context) {}
    QCoro::Task<std::optional<QString>> pickFolder(QString title) override;

private:
    QPointer<QWidget> context_;
};

} // namespace tavrin
