#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class PageService;

// Where the icon addresses of the coins come from, and when they change:
// the page service's coins in the application.
struct CoinIconSource {
    std::function<QString(CoinTypeEnum)> iconUrl;
    std::function<Subscription(std::function<void()>)> subscribe;

    static CoinIconSource of(std::shared_ptr<const PageService> page);
};

// The icon of an account currency: a size by size square showing the
// picture at the page service's icon address for the coin, fitted as
// asked. Until the picture is there, after a failed load and without a
// loadable address it shows the wallet at 0.65 of the size. It follows the
// source's changes: a new address starts a new load.
class AccountCoinIcon : public QWidget {
    Q_OBJECT

public:
    static constexpr double fallbackScale = 0.65;

    AccountCoinIcon(CoinIconSource source, CoinTypeEnum coin, int size,
                    Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding, QWidget *parent = nullptr);
    ~AccountCoinIcon() override;

    bool showsFallback() const { return image_.isNull(); }
    // The wallet's edge length while it shows.
    double fallbackIconSize() const { return fallbackScale * size_; }
    // The address being shown or loaded; empty when none is loadable.
    QUrl imageUrl() const { return url_; }

    QSize sizeHint() const override { return {size_, size_}; }

signals:
    // A load of the current address ended, with a picture or without.
    void loadEnded();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    CoinIconSource source_;
    CoinTypeEnum coin_;
    int size_;
    Qt::AspectRatioMode fit_;
    QUrl url_;
    QImage image_;
    Subscription coins_;
    AliveToken alive_;
};

} // namespace tavrin
