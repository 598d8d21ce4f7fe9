/*
 * Keeps one price level and paints it as a bar with one or two text cells over it. setLevel
 * decides whether the bar jumps or eases to its new share, the animation's steps call the owner
 * back, and paint reads the share that the bar has reached at that moment.
 */
#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"

#include "theme/color_opacity.h"
#include "theme/desktop_role_colors.h"

#include <QEasingCurve>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr double kPadding = 8;
constexpr double kTextSize = 10.5;
constexpr double kWeakAlpha = 0.06;
constexpr double kStrongAlpha = 0.28;

} // namespace

FullDesktopDepthRow::FullDesktopDepthRow(std::function<void()> changed, QObject *parent)
    : QObject(parent), changed_(std::move(changed)), bar_(kBarDuration, QEasingCurve::OutCubic)
{
    bar_.onStep([this](double) {
        if (changed_)
            changed_();
    });
}

FullDesktopDepthRow::~FullDesktopDepthRow() = default;

void FullDesktopDepthRow::setLevel(MarketQuoteDepthItem level, bool isAsk, double ratio, double height,
                                   bool showVolume)
{
    level_ = std::move(level);
    isAsk_ = isAsk;
    height_ = height;
    showVolume_ = showVolume;
    // NaN would pass through the clamp, so every share that is not finite becomes an empty bar;
    // 1.4 becomes 1.
    const double next = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
    QString key = barKey();
    const bool sameBar = key == barKey_;
    barKey_ = std::move(key);
    // The level is already stored here, so a new quantity with an unchanged share still shows at
    // the next paint, and a running bar keeps its course.
    if (sameBar && next == ratio_)
        return;
    // Read before ratio_ changes and the bar stops, because afterwards shownRatio would give the
    // new target. A bar caught at 0.45 on its way from 0.2 to 0.6 sets out again from 0.45.
    const double from = shownRatio();
    ratio_ = next;
    bar_.stop();
    if (!sameBar) {
        // Another price: a new bar, drawn at once.
        return;
    }
    bar_.start(from, next);
}

QString FullDesktopDepthRow::barKey() const
{
    return QStringLiteral("depth-volume-") + (isAsk_ ? QStringLiteral("ask") : QStringLiteral("bid")) + u'-'
           + level_.price.toString();
}

double FullDesktopDepthRow::shownRatio() const
{
    // A stopped bar stands at its target; a running or held one where it is.
    return bar_.isRunning() || bar_.isHeld() ? bar_.value() : ratio_;
}

bool FullDesktopDepthRow::isAnimating() const
{
    return bar_.isRunning();
}

void FullDesktopDepthRow::holdAt(std::chrono::milliseconds elapsed)
{
    bar_.holdAt(elapsed);
}

QColor FullDesktopDepthRow::sideColor(bool isAsk, bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    return QColor::fromRgba(isAsk ? roles.loss : roles.gain);
}

void FullDesktopDepthRow::paint(QPainter &painter, const QRectF &rect, bool dark, double textScale) const
{
    const QColor color = sideColor(isAsk_, dark);
    const double ratio = shownRatio();
    if (ratio > 0) {
        // At a ratio of 0.25 in a row from 0 to 200, an ask's bar covers 150 to 200 and a bid's 0
        // to 50.
        const double width = rect.width() * ratio;
        const QRectF bar = isAsk_ ? QRectF(rect.right() - width, rect.top(), width, rect.height())
                                  : QRectF(rect.left(), rect.top(), width, rect.height());
        // The strong end sits at the anchored edge.
        QLinearGradient gradient(isAsk_ ? bar.topLeft() : bar.topRight(), isAsk_ ? bar.topRight() : bar.topLeft());
        gradient.setColorAt(0, QColor::fromRgba(withOpacity(color.rgba(), kWeakAlpha)));
        gradient.setColorAt(1, QColor::fromRgba(withOpacity(color.rgba(), kStrongAlpha)));
        painter.fillRect(bar, gradient);
    }

    QFont font = painter.font();
    // QFont takes only pixel sizes above 0, hence the lower bound; at scale 1, 10.5 rounds to 11.
    // The size comes from the constant, so a font left on the painter by the previous row is not
    // scaled twice.
    font.setPixelSize(std::max(1, int(std::lround(kTextSize * textScale))));
    painter.setFont(font);
    painter.setPen(color);
    const QRectF text = rect.adjusted(kPadding, 0, -kPadding, 0);
    // A row 216 wide leaves 200 inside the padding: 120 for the price and 80 for the quantity.
    const double priceWidth = showVolume_ ? text.width() * 3 / 5 : text.width();
    const QRectF priceBox(text.left(), text.top(), priceWidth, text.height());
    priceText_.draw(painter, priceBox, Qt::AlignLeft, level_.priceString());
    if (showVolume_) {
        const QRectF volumeBox(priceBox.right(), text.top(), text.width() - priceWidth, text.height());
        volumeText_.draw(painter, volumeBox, Qt::AlignRight, level_.volumeText());
    }
}

} // namespace tavrin
