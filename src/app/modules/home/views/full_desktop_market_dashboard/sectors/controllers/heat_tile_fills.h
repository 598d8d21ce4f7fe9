#pragma once

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>

namespace tavrin {

// The fill each heat-map tile shows while its colour changes. A new colour
// blends in linearly over the blend length from the colour shown at that
// moment, so a change that lands mid-blend carries on from where the tile
// was rather than jumping. A tile seen the first time shows its colour at
// once: there is nothing to blend from.
class HeatTileFills {
public:
    static constexpr std::chrono::milliseconds blendLength{200};

    // The colour to paint the tile with at the time, its colour now being
    // the target.
    QColor fillAt(const QString &ticker, const QColor &target, qint64 nowMs);
    // Whether some tile has not reached its colour yet at the time.
    bool blending(qint64 nowMs) const;
    // Forgets the tiles not in the set, so one that comes back later starts
    // at its colour.
    void keepOnly(const QSet<QString> &tickers);

private:
    struct Blend {
        QColor from;
        QColor to;
        qint64 startMs = 0;

        QColor at(qint64 nowMs) const;
        bool done(qint64 nowMs) const;
    };

    QHash<QString, Blend> blends_;
};

} // namespace tavrin
