#pragma once

#include "app/modules/settings/editors/views/profile_image_status.h"

#include <QImage>
#include <QWidget>

namespace tavrin {

// A small still of a profile image, filling its box (cover): a circle (the
// avatar) or a rounded box. While it loads and when it has none it shows a
// faint box with an image mark instead.
class ProfileImageThumb : public QWidget {
    Q_OBJECT

public:
    enum class Shape { circle, rounded };

    // A size of 0 x 0 makes a square as wide as the layout gives it.
    ProfileImageThumb(Shape shape, QSize size, QWidget *parent = nullptr);

    void setUrl(const QString &url);
    const QString &url() const { return url_; }
    ProfileImageStatus status() const { return status_; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape shape_;
    QSize size_;
    QString url_;
    QImage image_;
    ProfileImageStatus status_ = ProfileImageStatus::unavailable;
    int generation_ = 0;
};

} // namespace tavrin
