#pragma once

#include "app/modules/settings/controllers/image_picker.h"

namespace tavrin {

// The operating system's file-open dialog for one image file, shown
// window-modal over the main window without a nested event loop.
class FileDialogImagePicker final : public ImagePicker {
public:
    QCoro::Task<QString> pickImage() override;
    // Through the media cache (compressImage).
    QCoro::Task<QString> prepareImage(QString path) override;

    // The name filter the dialog offers.
    static QString imageFilter();
};

} // namespace tavrin
