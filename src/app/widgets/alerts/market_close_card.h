#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

class AlertCloseBox;
class ElidedTextLabel;

// The compact market-closed notice of narrow windows: a bordered card with
// the clock tile, the translated "MarketClose" over the notice exactly as
// given, and a close box only when there is a close action.
class MarketCloseCard : public QWidget {
    Q_OBJECT

public:
    MarketCloseCard(QString notice, std::function<void()> onClose, QWidget *parent = nullptr);

    ElidedTextLabel *titleLabel() const { return title_; }
    ElidedTextLabel *noticeLabel() const { return notice_; }
    // None without a close action.
    AlertCloseBox *closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyTheme();

    QString noticeText_;
    ElidedTextLabel *title_;
    ElidedTextLabel *notice_;
    AlertCloseBox *close_ = nullptr;
};

} // namespace tavrin
