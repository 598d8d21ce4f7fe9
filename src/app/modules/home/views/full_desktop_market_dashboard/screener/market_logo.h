#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace tavrin {

// The market destination's round instrument logo: the image over http(s)
// scaled to cover the circle, else the ticker's first letter.
void paintMarketLogo(QPainter &painter, const QRectF &circle, const QImage &image, const QString &ticker,
                     const QWidget *context);

// The letter shown without an image: the ticker's first character upper
// cased, "?" for an empty ticker.
QString marketLogoLetter(const QString &ticker);

// Fetches a logo address once it is loadable and calls back with the image
// (null when it failed) unless the owner went first.
void fetchMarketLogo(const std::optional<QString> &logo, QObject *owner, std::function<void(QImage)> loaded);

// A logo of a fixed diameter on the rule colour.
class MarketLogo : public QWidget {
    Q_OBJECT

public:
    MarketLogo(int diameter, QWidget *parent = nullptr);

    void setLogo(const QString &ticker, const std::optional<QString> &logo);
    bool showsImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString ticker_;
    std::optional<QString> logo_;
    QImage image_;
    bool set_ = false;
};

} // namespace tavrin
