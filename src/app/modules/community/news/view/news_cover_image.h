#pragma once

#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <QWidget>

namespace tavrin {

// An image from an address the server gives, filling a rounded box (the
// middle of the image kept, the rest cut); a plain fill while the address is
// empty or not loadable, while it loads and when it fails.
class NewsCoverImage : public QWidget {
    Q_OBJECT

public:
    NewsCoverImage(int radius, QWidget *parent = nullptr);

    void setAddress(const QString &address);
    // Hidden rather than an empty box when there is no image to show (a
    // large cover); small images keep their placeholder.
    void setHiddenWithoutImage(bool hidden);
    bool hasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load(QUrl url);

    void showOrHide();

    int radius_;
    bool hiddenWithoutImage_ = false;
    bool failed_ = false;
    bool hiddenByFailure_ = false;
    QString address_;
    QImage image_;
};

} // namespace tavrin
