#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Lets the user choose one image file: the operating system's file dialog
// on screen, a stand-in in tests.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;

    // The chosen file's path, or the empty text when the user cancelled.
    virtual QCoro::Task<QString> pickImage() = 0;
};

} // namespace tavrin
