#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace tavrin {

struct MarketQuoteItem;

// A state's quotes, only while its view is shown. Shown, each quote of the
// feed goes to `take`, and `followed` runs when it changed the state;
// hidden, the state hears nothing; shown again, it takes once the newest
// quote of each instrument it missed (from LatestMarketQuotes) and
// `caughtUp` runs once if any changed it. A state that builds on every
// quote of its ticker (candles, a ladder of recent prices, a tape) takes,
// shown again, each quote of the ticker it missed, in order. UI thread only.
class ShownQuoteListener {
public:
    struct Calls {
        // Applies a quote to the state; true when it changed it.
        std::function<bool(const MarketQuoteItem &)> take;
        std::function<void()> followed = {};
        std::function<void()> caughtUp = {};
        // The ticker whose every quote the state takes once shown again;
        // unset or empty, it takes the newest quote of each instrument.
        std::function<QString()> everyQuoteOf = {};
        // Called, instead of handing on the ticker's kept quotes, when some
        // quotes it missed were let go (a hide of hours): the state builds
        // itself anew. Unset, the state takes the newest quotes kept.
        std::function<void()> missedSome = {};
    };

    explicit ShownQuoteListener(Calls calls);
    // For a state that asks its view to repaint at the end of a window
    // after a quote changed it (the timer holds the window), and at once
    // when it caught up.
    static Calls repaintingWithin(std::chrono::milliseconds window, Timer &timer,
                                  std::function<bool(const MarketQuoteItem &)> take, std::function<void()> changed);

    // Follows the feed from now on, while shown.
    void start();
    // Follows nothing more, and keeps nothing for the state.
    void stop();
    void setShown(bool shown);
    // A quote as the feed hands it over while shown.
    void hand(const MarketQuoteItem &quote);
    bool shown() const noexcept { return shown_; }
    // How many quotes were handed to the state.
    int taken() const noexcept { return taken_; }

private:
    bool take(const MarketQuoteItem &quote);
    void listen();

    Calls calls_;
    Subscription listening_;
    // The quotes of the ticker kept for the state while it is hidden.
    Subscription keeping_;
    QString kept_;
    bool started_ = false;
    bool shown_ = true;
    // The quotes heard before the state stopped following.
    quint64 hiddenAfter_ = 0;
    int taken_ = 0;
};

} // namespace tavrin
