/*
 * Computes the transform and opacity of a card from t alone, without any stored state. An easing
 * function turns t into e, and e drives tilt, scale, shift and fade together. In the QTransform
 * products the left factor applies first, so the order tilt, scale, shift matters.
 */
#include "app/widgets/reward/reward_roll.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The perspective entry: how strongly depth shrinks what lies behind.
constexpr double kPerspective = 0.002;

// A tilt about the horizontal line through pivot, seen in perspective.
QTransform tiltAbout(QPointF pivot, double radians)
{
    // Maps y to y * cos and divides by w = 1 + 0.002 * sin * y, with y measured from the pivot. At
    // -0.24 rad a point 50 above the pivot gets w of about 1.024, so that edge looks some 2 %
    // narrower.
    const QTransform tilt(1, 0, 0, 0, std::cos(radians), kPerspective * std::sin(radians), 0, 0, 1);
    return QTransform::fromTranslate(-pivot.x(), -pivot.y()) * tilt
         * QTransform::fromTranslate(pivot.x(), pivot.y());
}

QTransform scaleAbout(QPointF centre, double factor)
{
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform::fromScale(factor, factor)
         * QTransform::fromTranslate(centre.x(), centre.y());
}

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

double RewardRoll::easeOutCubic(double t)
{
    const double rest = 1.0 - clamp01(t);
    return 1.0 - rest * rest * rest;
}

double RewardRoll::easeInCubic(double t)
{
    const double value = clamp01(t);
    return value * value * value;
}

RewardRoll::Frame RewardRoll::incoming(double t, QSizeF card, double shift)
{
    // Halfway, at t = 0.5, e is 0.875: with a shift of 58 the card is 7.25 above its place at
    // opacity 0.9075. At t = 1 the transform is the identity, so a card at rest is drawn
    // undistorted.
    const double e = easeOutCubic(t);
    const QPointF bottomCentre(card.width() / 2, card.height());
    const QPointF centre(card.width() / 2, card.height() / 2);
    Frame frame;
    frame.transform = tiltAbout(bottomCentre, (1.0 - e) * -0.24) * scaleAbout(centre, 0.95 + 0.05 * e)
                    * QTransform::fromTranslate(0, -(1.0 - e) * shift);
    frame.opacity = clamp01(0.26 + 0.74 * e);
    return frame;
}

RewardRoll::Frame RewardRoll::outgoing(double t, QSizeF card, double shift)
{
    // Starts slowly: at t = 0.5, e is only 0.125 and the opacity still 0.875.
    const double e = easeInCubic(t);
    const QPointF topCentre(card.width() / 2, 0);
    const QPointF centre(card.width() / 2, card.height() / 2);
    Frame frame;
    frame.transform = tiltAbout(topCentre, e * 0.22) * scaleAbout(centre, 1.0 - 0.08 * e)
                    * QTransform::fromTranslate(0, e * shift);
    frame.opacity = clamp01(1.0 - e);
    return frame;
}

} // namespace tavrin
