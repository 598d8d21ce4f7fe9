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
    bool hasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load(QUrl url);

    int radius_;
    QString address_;
    QImage image_;
};

} // namespace tavrin
