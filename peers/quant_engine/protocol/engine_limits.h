#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// What the engine announces of itself and holds to on the wire.
struct EngineLimits {
    static constexpr qsizetype maxRequestBytes = 4194304;
    static constexpr qsizetype maxResponseBytes = 67108864;
    // Bars of one calculation that always fit a request (the README gives
    // the worst-case bar record behind the figure).
    static constexpr int maxBars = 15000;
    // Nesting allowed in a request before parsing stops.
    static constexpr int maxDepth = 64;

    static QString bridgeId();
    static QStringList capabilities();
    static QString profile();             // "tavrin.indicators/3"
    static QString professionalProfile(); // "tavrin.indicators/4"
};

} // namespace tavrin
