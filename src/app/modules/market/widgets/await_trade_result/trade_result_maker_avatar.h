#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace tavrin {

// The market maker's round logo: the image at the address covering the
// circle, a tinted circle while it loads, a building glyph when there is
// no address or the image does not load.
class TradeResultMakerAvatar : public QWidget {
    Q_OBJECT

public:
    TradeResultMakerAvatar(const QString &logoUrl, int diameter, QWidget *parent = nullptr);

    bool isLoading() const noexcept { return loading_; }
    bool hasImage() const { return !image_.isNull(); }

    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int diameter_;
    bool loading_ = false;
    QImage image_;
};

} // namespace tavrin
