#pragma once

#include <QString>

#include <functional>

class QBoxLayout;

namespace tavrin {

class MarketCloseAlertWidget;

// The closed-market notice at the top of a view's column: shown while the
// view wants it, until the trader closes it, which hides it for the life of
// the view.
class MarketCloseNoticeSlot {
public:
    // Shows the notice first in the column, or takes it away. The text is
    // asked for only when the notice appears.
    void sync(bool wanted, QBoxLayout &column, const std::function<QString()> &text);
    // A shown notice takes its text again (after a language change).
    void retext(QBoxLayout &column, const std::function<QString()> &text);

    MarketCloseAlertWidget *notice() const noexcept { return notice_; }

private:
    void remove();

    MarketCloseAlertWidget *notice_ = nullptr;
    bool dismissed_ = false;
};

} // namespace tavrin
