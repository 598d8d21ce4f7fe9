/*
 * Paints loading placeholders as a faint tint with a light band crossing it. setRunning and
 * changes of the motion preference both lead to followMotion, which alone starts and stops the
 * ticker; each tick then derives the phase from the clock and asks the owner to repaint. The owner
 * calls paintBlock from its own painting, so blocks painted in one pass share one phase.
 */
#include "app/widgets/shimmer/shimmer.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/market_role_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr double bandShare = 0.45; // of the block's width
constexpr double bandOpacity = 0.3;

QColor tintOf(const QWidget *context)
{
    QColor tint = ColorSchemeExtension::onSurfaceColor(context);
    // Scales the colour's own alpha instead of replacing it: an opaque colour ends at 0.05 in the
    // dark theme and 0.04 in the light one.
    tint.setAlphaF(float(tint.alphaF() * (FullDesktopPalette::isDark(context) ? 0.05 : 0.04)));
    return tint;
}

void drawBand(QPainter &painter, const QRectF &block, double radius, double phase)
{
    const double band = block.width() * bandShare;
    // Centred on the block's left edge at 0 and on its right edge at 1.
    const double left = block.left() - band / 2 + phase * block.width();
    QLinearGradient shimmer(QPointF(left, 0), QPointF(left + band, 0));
    const auto light = [](int alpha) {
        QColor light = QColor::fromRgba(kMarketRoleColors.shimmer);
        light.setAlpha(alpha);
        return light;
    };
    shimmer.setColorAt(0, light(0));
    shimmer.setColorAt(0.5, light(int(255 * bandOpacity)));
    shimmer.setColorAt(1, light(0));
    QPainterPath clip;
    clip.addRoundedRect(block, radius, radius);
    // Intersecting keeps the clip the caller had set; paintBlock's restore() takes this one off
    // again.
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(QRectF(left, block.top(), band, block.height()), QBrush(shimmer));
}

} // namespace

Shimmer::Shimmer(QWidget *owner) : owner_(owner), ticker_([this] { onFrame(); }, FramePace::slowMotion)
{
    reduceMotion_ = MotionPreference::reduceMotion().subscribe([this](const bool &) { followMotion(); });
}

void Shimmer::setRunning(bool running)
{
    if (running == running_)
        return;
    running_ = running;
    followMotion();
}

void Shimmer::followMotion()
{
    const bool sweeps = running_ && !MotionPreference::reduceMotion().value();
    // An unchanged state leaves the phase and start time alone, so a repeated call doesn't make a
    // moving band jump back.
    if (sweeps == ticker_.isRunning())
        return;
    phase_ = 0;
    if (sweeps) {
        startedMs_ = Clock::current().nowMs();
        ticker_.start();
    } else {
        ticker_.stop();
    }
    if (owner_)
        owner_->update();
}

void Shimmer::onFrame()
{
    // Elapsed time, not a count of frames, sets the phase, so dropped frames don't slow the sweep:
    // 4500 ms after the start gives 1500 / 3000 = 0.5.
    phase_ = double((Clock::current().nowMs() - startedMs_) % periodMs) / periodMs;
    if (owner_)
        owner_->update();
}

void Shimmer::paintBlock(QPainter &painter, const QRectF &block, double radius) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(tintOf(owner_));
    painter.drawRoundedRect(block, radius, radius);
    if (isSweeping())
        drawBand(painter, block, radius, phase_);
    painter.restore();
}

} // namespace tavrin
