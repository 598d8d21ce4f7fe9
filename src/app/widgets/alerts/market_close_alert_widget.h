#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrin {

class MarketCloseBanner;
class MarketCloseCard;

// The market-closed notice: the desktop banner while its window is a
// desktop frame (at least 960 wide), else the compact card; it follows the
// window's resizes. The notice is outside text and may be empty; the close
// controls exist only with `onClose`.
class MarketCloseAlertWidget : public QWidget {
    Q_OBJECT

public:
    explicit MarketCloseAlertWidget(QString notice, std::function<void()> onClose = {}, QWidget *parent = nullptr);

    MarketCloseCard *card() const { return card_; }
    MarketCloseBanner *banner() const { return banner_; }
    bool showsBanner() const { return showsBanner_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void applyLayout();

    MarketCloseCard *card_;
    MarketCloseBanner *banner_;
    bool showsBanner_ = false;
    // The window whose width picks the layout.
    QPointer<QWidget> watchedWindow_;
};

} // namespace tavrin
