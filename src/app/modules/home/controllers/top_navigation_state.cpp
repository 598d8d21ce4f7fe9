/*
 * Keeps two readings for the top bar: the ping latency to the API host and the time of the newest
 * market quote. start() subscribes to quotes and launches a probe at once and then on a repeating
 * timer. Each probe is a detached coroutine that can outlive the object, so alive_ tells it
 * whether it may still write back. dispose() is final: start() does nothing after it. The static
 * functions turn the readings into text and colour without touching that state.
 */
#include "app/modules/home/controllers/top_navigation_state.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/date/local_epoch_cache.h"
#include "app/utils/event_bus/event_bus.h"
#include "theme/desktop_role_colors.h"

#include <QUrl>

namespace tavrin {

TopNavigationState::TopNavigationState(Services services)
    : services_(std::move(services)),
      probe_(std::make_shared<IcmpLatencyProbe>(IcmpLatencyProbe::Options{
          .platform = IcmpLatencyProbe::currentPlatform(),
          .timeout = probeTimeout,
          .startProcess = services_.startProcess,
      }))
{
}

TopNavigationState::~TopNavigationState() { dispose(); }

void TopNavigationState::start()
{
    if (started_ || !alive_.isAlive())
        return;
    started_ = true;
    EventBus &bus = services_.bus ? *services_.bus : eventBus();
    quoteSubscription_ = bus.subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) { onMarketQuote(event.data.time); });
    startDetached(measureIcmpLatency(), QStringLiteral("top bar latency probe"));
    timer_ = Clock::current().repeating(probeInterval, [this] {
        startDetached(measureIcmpLatency(), QStringLiteral("top bar latency probe"));
    });
}

void TopNavigationState::dispose()
{
    // The destructor calls this too, so a second call has to return here.
    if (!alive_.isAlive())
        return;
    // Ended first, so whatever the following steps set off already finds the object closed.
    alive_.end();
    timer_.cancel();
    quoteSubscription_ = {};
    probe_->dispose();
}

QCoro::Task<void> TopNavigationState::measureIcmpLatency()
{
    // A timer tick during a running probe is dropped, not queued.
    if (measuring_ || !alive_.isAlive())
        co_return;
    measuring_ = true;
    // The watch and the shared probe are copied into the coroutine frame because the object may be
    // destroyed while the ping is awaited. After the await no member may be touched until the
    // watch has been checked.
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<IcmpLatencyProbe> probe = probe_;
    std::optional<IcmpLatency> result;
    try {
        result = co_await probe->measure(apiOrigin());
    } catch (...) {
        // A probe that throws counts as a probe without an answer.
        result.reset();
    }
    if (alive.expired())
        co_return;
    measuring_ = false;
    latency_ = LatencyReading{true, result};
}

void TopNavigationState::onMarketQuote(qint64 timeMs)
{
    if (!alive_.isAlive())
        return;
    // Quotes can arrive out of order: one stamped 12:00:05 after one of 12:00:07 is ignored, as is
    // an equal stamp.
    if (lastQuoteAt_() && timeMs <= *lastQuoteAt_())
        return;
    lastQuoteAt_ = timeMs;
}

QString TopNavigationState::apiOrigin() const { return services_.apiOrigin ? services_.apiOrigin() : QString(); }

QString TopNavigationState::lastQuoteLabel() const
{
    return lastQuoteLabel(lastQuoteAt_(), Clock::current().nowMs());
}

QString TopNavigationState::lastQuoteLabel(const std::optional<qint64> &atMs, qint64 nowMs)
{
    if (!atMs)
        return fullDesktopText(QStringLiteral("等待行情"));
    LocalEpochCache &zone = LocalEpochCache::shared();
    QString when = zone.localText(*atMs, u"HH:mm:ss");
    // The comparison includes the year though the prefix does not show it, so a quote from the
    // same day of an earlier year still gets its date.
    if (zone.localText(*atMs, u"yyyy-MM-dd") != zone.localText(nowMs, u"yyyy-MM-dd"))
        when.prepend(zone.localText(*atMs, u"MM-dd "));
    return fullDesktopText(QStringLiteral("最后报价")) + u' ' + when;
}

QRgb TopNavigationState::latencyColor(const LatencyReading &reading, bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    if (!reading.measured)
        return roles.muted;
    if (!reading.latency)
        return roles.latencyFailed;
    // The limits are exclusive: 100 ms is still fast, 150 is fair, 500 is slow and 501 takes the
    // colour of a failed probe.
    const double v = reading.latency->milliseconds();
    if (v > 500)
        return roles.latencyFailed;
    if (v > 200)
        return roles.latencySlow;
    if (v > 100)
        return roles.latencyFair;
    return roles.latencyFast;
}

QString TopNavigationState::latencyText(const LatencyReading &reading)
{
    // A reading not yet measured and a failed one share this text; only latencyColor tells them
    // apart.
    return reading.latency ? reading.latency->label() : QStringLiteral("— ms");
}

QString TopNavigationState::latencyTooltip(const QString &apiOrigin)
{
    const QUrl url(apiOrigin.trimmed());
    return QStringLiteral("ICMP · ") + (url.isValid() ? url.host() : QString());
}

} // namespace tavrin
