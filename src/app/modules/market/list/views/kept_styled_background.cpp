#include "app/modules/market/list/views/kept_styled_background.h"

#include "app/utils/clock/clock.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace tavrin {

KeptStyledBackground::KeptStyledBackground(QAbstractScrollArea &area) : area_(area) {}

void KeptStyledBackground::handle(QEvent &event)
{
    switch (event.type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
        // Right after the style's polish the attribute is the style's own
        // word; at any other time it is ours.
        styled_ = area_.testAttribute(Qt::WA_StyledBackground);
        takenOver_ = false;
        follow(beneath_);
        break;
    case QEvent::Paint:
        if (takenOver_)
            paint(static_cast<const QPaintEvent &>(event));
        break;
    default:
        break;
    }
}

bool KeptStyledBackground::viewportCovers() const
{
    const QWidget *viewport = area_.viewport();
    if (!viewport || !viewport->isVisibleTo(&area_))
        return false;
    if (viewport->testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    return viewport->autoFillBackground() && viewport->palette().brush(viewport->backgroundRole()).isOpaque();
}

void KeptStyledBackground::follow(const std::optional<QColor> &beneath)
{
    beneath_ = beneath;
    // A picture copies pixel for pixel only at a whole pixel ratio.
    const double ratio = area_.devicePixelRatioF();
    const bool take = styled_ && beneath && viewportCovers() && ratio == std::floor(ratio);
    if (take == takenOver_)
        return;
    takenOver_ = take;
    parts_.clear();
    key_.reset();
    area_.setAttribute(Qt::WA_StyledBackground, styled_ && !take);
}

KeptStyledBackground::Key KeptStyledBackground::keyNow() const
{
    QStyleOption option;
    option.initFrom(&area_);
    return {area_.size(), area_.viewport()->geometry(), area_.devicePixelRatioF(), int(option.state),
            area_.palette().cacheKey(), beneath_ ? beneath_->rgba() : 0};
}

void KeptStyledBackground::paintByStyle(QPainter &painter) const
{
    // The call the widget's own background paint makes.
    QStyleOption option;
    option.initFrom(&area_);
    area_.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &area_);
}

void KeptStyledBackground::draw()
{
    if (!takenOver_)
        return;
    const Key key = keyNow();
    key_ = key;
    parts_.clear();
    // Only what the viewport leaves showing, each part on its own: a
    // picture of the whole area would be mostly hidden.
    const QRegion shows = QRegion(QRect(QPoint(0, 0), key.size)) - key.viewport;
    for (const QRect &rect : shows) {
        // Over the ground, as the style paints onto it: a translucent
        // border blends the same way.
        QImage image(rect.size() * key.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(key.ratio);
        image.fill(QColor::fromRgba(key.beneath));
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        paintByStyle(painter);
        painter.end();
        parts_.append({rect, std::move(image)});
    }
    ++drawn_;
}

void KeptStyledBackground::paint(const QPaintEvent &event)
{
    const QRegion region = event.region() - area_.viewport()->geometry();
    if (region.isEmpty())
        return;
    QPainter painter(&area_);
    painter.setClipRegion(region);
    // A window moved to a screen of a fractional pixel ratio is painted by
    // the style: a picture would not copy pixel for pixel there.
    const Key key = keyNow();
    const bool wholeRatio = key.ratio == std::floor(key.ratio);
    if (key_ != key || !wholeRatio) {
        paintByStyle(painter);
        if (wholeRatio && !drawing_.isActive())
            drawing_ = Clock::current().atNextFrame([this] { draw(); });
        return;
    }
    for (const Part &part : parts_) {
        if (region.intersects(part.rect))
            painter.drawImage(part.rect.topLeft(), part.image);
    }
}

} // namespace tavrin

