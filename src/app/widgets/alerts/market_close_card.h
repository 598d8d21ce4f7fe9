#pragma once

#include "app/widgets/alerts/market_close_layout.h"

#include <functional>

namespace tavrin {

class ElidedTextLabel;

// The compact market-closed notice of narrow windows: a bordered card with
// the clock tile, the translated "MarketClose" over the notice exactly as
// given, and a close box only when there is a close action.
class MarketCloseCard : public MarketCloseLayout {
    Q_OBJECT

public:
    MarketCloseCard(QString notice, std::function<void()> onClose, QWidget *parent = nullptr);

    ElidedTextLabel *titleLabel() const { return title_; }
    ElidedTextLabel *noticeLabel() const { return notice_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void retranslate() override;
    void applyTheme() override;

private:
    ElidedTextLabel *title_;
    ElidedTextLabel *notice_;
};

} // namespace tavrin
