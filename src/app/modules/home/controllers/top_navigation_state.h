#pragma once

#include "app/services/latency/icmp_latency.h"
#include "app/services/latency/icmp_latency_probe.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QRgb>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class EventBus;

// What the connection chip shows of the network latency: whether a probe
// has finished at least once, and the last probe's answer (none when it
// failed).
struct LatencyReading {
    bool measured = false;
    std::optional<IcmpLatency> latency;

    friend bool operator==(const LatencyReading &, const LatencyReading &) = default;
};

// The top bar's own state: the round trip to the application API, probed
// now and every 10 s (one ping at a time), and the time of the newest
// quote, which only moves forward. UI thread only.
class TopNavigationState {
public:
    static constexpr std::chrono::seconds probeInterval{10};
    static constexpr std::chrono::seconds probeTimeout{4};

    struct Services {
        // The application API origin whose host is probed, read at each probe.
        std::function<QString()> apiOrigin;
        // Starts the ping program; empty for the real one.
        IcmpLatencyProbe::StartProcess startProcess = {};
        // The bus the quotes arrive on; null for the application's.
        EventBus *bus = nullptr;
    };

    explicit TopNavigationState(Services services);
    ~TopNavigationState();
    TopNavigationState(const TopNavigationState &) = delete;
    TopNavigationState &operator=(const TopNavigationState &) = delete;

    // Listens to the quotes, probes at once and starts the 10 s timer.
    void start();
    // Stops the timer and the quotes and kills a running ping; later
    // answers are dropped. Also done on destruction.
    void dispose();

    QCoro::Task<void> measureIcmpLatency();
    // A quote stamped at the time (milliseconds since the epoch).
    void onMarketQuote(qint64 timeMs);

    const Observable<LatencyReading> &latency() const noexcept { return latency_; }
    // The newest quote's instant, milliseconds since the epoch.
    const Observable<std::optional<qint64>> &lastQuoteAt() const noexcept { return lastQuoteAt_; }
    bool measuring() const noexcept { return measuring_; }
    QString apiOrigin() const;
    // The freshness text against today's local date on the clock.
    QString lastQuoteLabel() const;

    // "等待行情" without a quote; otherwise "最后报价", a blank and the local
    // time as HH:mm:ss, with MM-dd and a blank before it when the quote is
    // not of the local day of nowMs. Local in the system zone of the moment.
    static QString lastQuoteLabel(const std::optional<qint64> &atMs, qint64 nowMs);
    // The colour of the latency text.
    static QRgb latencyColor(const LatencyReading &reading, bool dark);
    // The label of the answer, or "— ms" without one.
    static QString latencyText(const LatencyReading &reading);
    // "ICMP · " and the host of the origin (nothing after the dot when it
    // has none).
    static QString latencyTooltip(const QString &apiOrigin);

private:
    Services services_;
    std::shared_ptr<IcmpLatencyProbe> probe_;
    AliveToken alive_;
    Observable<LatencyReading> latency_;
    Observable<std::optional<qint64>> lastQuoteAt_;
    bool measuring_ = false;
    bool started_ = false;
    Timer timer_;
    Subscription quoteSubscription_;
};

} // namespace tavrin
