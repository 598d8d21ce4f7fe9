#pragma once

#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class DependencyContainer;
class ImageUploadDialog;
class ImageUploadSheet;
class ProfileEditorFrame;
class ProfileImageThumb;
class ProfileImageView;
class SettingsLogic;

// The page that shows the current avatar or profile background and
// replaces it: the change button offers the upload (a bottom sheet in the
// compact form, a dialog on the desktop), the settings controller picks and
// uploads the image, and the address the server confirmed goes to `onSave`
// before the page closes. A cancelled pick or a failed upload calls
// nothing and leaves the page with the old image. While an upload runs
// the button is disabled and shows a spinner.
class PageImageEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int compactViewHeight = 360;
    static constexpr int desktopViewHeight = 480;
    static constexpr int desktopButtonWidth = 240;

    struct Settings {
        QString title; // translated
        QString imageUrl;
        std::function<void(QString)> onSave;
        QString buttonText; // translated
    };

    // Works with the registered settings controller (registered first
    // when none is).
    PageImageEditor(Settings settings, DependencyContainer &container, std::function<void()> onBack = {},
                    QWidget *parent = nullptr);
    PageImageEditor(Settings settings, std::shared_ptr<SettingsLogic> logic, std::function<void()> onBack = {},
                    QWidget *parent = nullptr);
    ~PageImageEditor() override;

    ProfileEditorFrame *frame() const { return frame_; }
    ProfileImageView *compactView() const { return compactView_; }
    ProfileImageView *desktopView() const { return desktopView_; }
    ProfileImageThumb *preview() const { return preview_; }
    ImageUploadSheet *sheet() const { return sheet_; }
    // The open upload dialog, or null.
    ImageUploadDialog *dialog() const;

    // What the change button does: opens the sheet or the dialog.
    void openChoices();

private:
    void startUpload();
    void uploaded(const QString &url);

    Settings settings_;
    std::shared_ptr<SettingsLogic> logic_;
    std::function<void()> onBack_;
    ProfileImageView *compactView_;
    ProfileImageView *desktopView_;
    ProfileImageThumb *preview_;
    ProfileEditorFrame *frame_;
    ImageUploadSheet *sheet_;
    QPointer<ImageUploadDialog> dialog_;
    Subscription uploading_;
};

} // namespace tavrin
