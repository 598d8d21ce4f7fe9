#pragma once

#include "app/modules/settings/editors/views/profile_image_status.h"

#include <QWidget>

class QStackedLayout;

namespace tavrin {

class PhotoZoomView;
class ProfileText;
class ProgressRing;

// The zoomable view of a profile image on a faint surface-variant box: a
// spinner while the image loads, the image to pan and zoom once it is
// there, and a plain notice when there is no image or it cannot be loaded.
class ProfileImageView : public QWidget {
    Q_OBJECT

public:
    ProfileImageView(const QString &url, int height, QWidget *parent = nullptr);

    ProfileImageStatus status() const { return status_; }
    PhotoZoomView *zoomView() const { return zoom_; }
    // The notice shown without an image.
    ProfileText *notice() const { return notice_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showStatus(ProfileImageStatus status);
    void applyTheme();

    ProfileImageStatus status_ = ProfileImageStatus::loading;
    QStackedLayout *stack_;
    PhotoZoomView *zoom_;
    ProgressRing *spinner_;
    QWidget *missing_;
    ProfileText *notice_;
};

} // namespace tavrin
