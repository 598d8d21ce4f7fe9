#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Lets the user choose one image file and prepares it for sending: the
// operating system's file dialog and the media cache on screen, a
// stand-in in tests.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;

    // The chosen file's path, or the empty text when the user cancelled.
    virtual QCoro::Task<QString> pickImage() = 0;
    // The picked image made ready to send: a new file in the app's cache
    // (JPEG images re-encoded), or the empty text for none. Failures pass
    // to the caller.
    virtual QCoro::Task<QString> prepareImage(QString path) = 0;
};

} // namespace tavrin
