#pragma once

#include "app/utils/reactive/observable.h"

#include <QDialog>

#include <functional>

namespace tavrin {

class SettingsDesktopActionTile;
class UploadChoices;

// The desktop form's choice of an image change: a modal card at most 460
// wide with the title, the line "选择图片更新方式" and the upload and
// cancel rows, or a spinner while an upload runs. Both rows close it; the
// upload row then calls `onUpload` on the next turn of the event loop.
// Open it with open(), never with a nested event loop.
class ImageUploadDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 460;

    ImageUploadDialog(const QString &title, const QString &uploadLabel, const Observable<bool> &uploading,
                      std::function<void()> onUpload, QWidget *parent);

    SettingsDesktopActionTile *uploadRow() const { return upload_; }
    SettingsDesktopActionTile *cancelRow() const { return cancel_; }
    UploadChoices *choices() const { return choices_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsDesktopActionTile *upload_;
    SettingsDesktopActionTile *cancel_;
    UploadChoices *choices_;
};

} // namespace tavrin
