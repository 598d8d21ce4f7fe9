#include "app/modules/market/list/detail/desktop/detail_shimmer.h"

#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/utils/clock/clock.h"
#include "theme/market_role_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr double bandShare = 0.45; // of the block's width
constexpr double bandOpacity = 0.3;

} // namespace

void DetailShimmer::setRunning(bool running)
{
    if (running == isRunning())
        return;
    phase_ = 0;
    if (!running) {
        tick_.cancel();
        return;
    }
    startedMs_ = Clock::current().nowMs();
    tick_ = Clock::current().repeating(33ms, [this] {
        phase_ = double((Clock::current().nowMs() - startedMs_) % periodMs) / periodMs;
        if (owner_)
            owner_->update();
    });
}

void drawDetailShimmerBlock(QPainter &painter, const QWidget *context, const QRectF &block, double radius,
                            double phase)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(detailTintColor(context));
    painter.drawRoundedRect(block, radius, radius);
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
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(QRectF(left, block.top(), band, block.height()), QBrush(shimmer));
    painter.restore();
}

} // namespace tavrin
