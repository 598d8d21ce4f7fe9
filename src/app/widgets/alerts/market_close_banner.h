#pragma once

#include "app/widgets/alerts/market_close_layout.h"
#include "app/widgets/paint_cache/cached_picture.h"

#include <functional>

namespace tavrin {

class ElidedTextLabel;

// The market-closed notice of the desktop frame: a rounded banner on a
// diagonal wash of the primary, market-closed and surface colours, with the
// clock tile, a headline (the trimmed notice, wrapping, or the translated
// "MarketClose" on one line), a status row under it, and a close button
// only when there is a close action.
class MarketCloseBanner : public MarketCloseLayout {
    Q_OBJECT

public:
    static constexpr int radius = 22;

    MarketCloseBanner(QString notice, std::function<void()> onClose, QWidget *parent = nullptr);

    ElidedTextLabel *headlineLabel() const { return headline_; }
    ElidedTextLabel *statusLabel() const { return status_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void retranslate() override;
    void applyTheme() override;

private:
    // The headline is the notice, not the title (whatever the language).
    bool headlineIsNotice_;
    ElidedTextLabel *headline_;
    ElidedTextLabel *status_;
    // The banner repaints with the page under it, often; its wash seldom changes.
    CachedPicture ground_;
};

} // namespace tavrin
