#pragma once

#include <QIcon>
#include <QImage>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

class NetworkImageLoader;

// A round image from an address given by outside data, on a fill colour:
// the placeholder icon while the address is empty, not loadable, loading
// or fails. With a tap action the circle is one round tap target.
class RoundNetworkImage : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QIcon placeholder;
        QColor placeholderColor;
        // The placeholder's side as a share of the radius.
        double placeholderScale = 0.9;
    };

    RoundNetworkImage(double radius, NetworkImageLoader &loader, QWidget *parent = nullptr);

    void setAddress(const QString &address);
    void setLook(Look look);
    void setOnTap(std::function<void()> onTap);
    const QString &address() const { return address_; }
    bool hasImage() const { return !image_.isNull(); }
    bool hasTapAction() const { return static_cast<bool>(onTap_); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> load(QUrl url);

    double radius_;
    NetworkImageLoader &loader_;
    QString address_;
    QImage image_;
    Look look_;
    std::function<void()> onTap_;
    // Each address change makes the answers of earlier loads stale.
    int generation_ = 0;
};

} // namespace tavrin
