#pragma once

#include <QSizeF>
#include <QTransform>

namespace tavrin {

// The rolling change of the reward cards at one point t of the roll (0 to
// 1): the incoming card tips in from above and settles, the outgoing one
// tips down and away. Each is tilted about a horizontal axis in
// perspective, scaled about its centre, then shifted vertically by up to
// `shift`, and faded.
class RewardRoll {
public:
    // How a card is drawn: from card coordinates (its resting place has
    // its top-left at the origin) to the place it is drawn at.
    struct Frame {
        QTransform transform;
        double opacity = 1.0;
    };

    // The card that rolls in (ease-out cubic): tilted -0.24 rad about its
    // bottom centre at the start, scale 0.95 to 1, `shift` above its place
    // at the start, opacity 0.26 to 1.
    static Frame incoming(double t, QSizeF card, double shift);
    // The card that rolls out (ease-in cubic): tilted up to 0.22 rad about
    // its top centre, scale 1 to 0.92, down by up to `shift`, fading out.
    static Frame outgoing(double t, QSizeF card, double shift);

    static double easeOutCubic(double t);
    static double easeInCubic(double t);
};

} // namespace tavrin
