/*
 * Keeps one linear colour blend per ticker, driven purely by the time the caller passes in, with
 * no timer of its own. fillAt() starts and redirects blends while the tiles are painted, and
 * blending() tells the caller whether another frame is needed.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_fills.h"

#include "app/modules/market/view_models/clock_transition.h"

#include <algorithm>

namespace tavrin {

QColor HeatTileFills::Blend::at(qint64 nowMs) const
{
    // With a length of 200 ms, 50 ms after the start gives t = 0.25; the clamp holds the end
    // colours outside that span.
    const double t = std::clamp(double(nowMs - startMs) / double(blendLength.count()), 0.0, 1.0);
    return *mixColors(from, to, t);
}

bool HeatTileFills::Blend::done(qint64 nowMs) const { return nowMs - startMs >= blendLength.count(); }

QColor HeatTileFills::fillAt(const QString &ticker, const QColor &target, qint64 nowMs)
{
    const auto found = blends_.find(ticker);
    if (found == blends_.end()) {
        // A start one full length in the past makes the blend already done, so a new tile asks for
        // no further frames.
        blends_.insert(ticker, Blend{target, target, nowMs - blendLength.count()});
        return target;
    }
    if (found->to != target)
        *found = Blend{found->at(nowMs), target, nowMs};
    return found->at(nowMs);
}

bool HeatTileFills::blending(qint64 nowMs) const
{
    return std::any_of(blends_.cbegin(), blends_.cend(), [nowMs](const Blend &blend) { return !blend.done(nowMs); });
}

void HeatTileFills::keepOnly(const QSet<QString> &tickers)
{
    blends_.removeIf([&tickers](const QHash<QString, Blend>::iterator it) { return !tickers.contains(it.key()); });
}

} // namespace tavrin
