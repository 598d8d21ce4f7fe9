/*
 * Base for panels of live data: it gathers changes until a frame is due, rebuilds the content and
 * repaints as little as it can. frameDue(), called through gate_, either repaints the recorded
 * areas or runs refreshNow(), which calls rebuild(), contentHeight() and placeChildren() in that
 * order. If the height changed, the layout is told and the repaint waits for the next frame.
 * paintEvent() draws the card, if the surface has one, through card_, then lets paintContent()
 * draw on top and mark its tap areas.
 */
#include "app/modules/market/list/detail/desktop/detail_live_panel.h"

#include "app/modules/market/list/detail/desktop/detail_card_shadow.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tavrin {

DetailLivePanel::DetailLivePanel(Surface surface, QWidget *parent)
    : QWidget(parent), surface_(surface), gate_([this] { frameDue(); })
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height depends on the width, so layouts ask heightForWidth() instead of taking the size
    // hint's height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DetailLivePanel::frameDue()
{
    if (!rebuildDue_ && built_) {
        repaintWhatChanged(false);
        return;
    }
    if (refreshNow()) {
        // The page lays the panel out again within this frame, and its new
        // size repaints it; painting it now too would paint it twice in
        // the frame. Should the layout keep its size, the next frame shows
        // the new content.
        requestRepaint();
        return;
    }
    repaintWhatChanged(true);
}

void DetailLivePanel::repaintWhatChanged(bool rebuilt)
{
    // After a rebuild that recorded no changed area it is unknown what differs, so the whole panel
    // is repainted. With one, it is joined with stepArea_ and only that region is.
    if (wholeDue_ || (rebuilt && !changedArea_)) {
        update();
    } else {
        const QRegion area = changedArea_ ? stepArea_ + *changedArea_ : stepArea_;
        if (!area.isEmpty())
            update(area);
    }
    wholeDue_ = false;
    changedArea_.reset();
    stepArea_ = QRegion();
}

bool DetailLivePanel::refreshNow()
{
    ++refreshes_;
    if (!built_)
        wholeDue_ = true;
    built_ = true;
    rebuildDue_ = false;
    // Cleared before rebuild(), so an area found set afterwards was recorded during this rebuild.
    changedArea_.reset();
    rebuild();
    const double height = contentHeight(std::max(0.0, width() - chromeWidth()));
    // laidOutHeight_ holds the content's height without padding and shadow, so it is compared with
    // contentHeight() and not with height().
    const bool resized = height != laidOutHeight_;
    if (resized) {
        laidOutHeight_ = height;
        updateGeometry();
    }
    placeChildren(innerRect());
    return resized;
}

QMarginsF DetailLivePanel::shadowRoom() const
{
    return surface_ == Surface::bare ? QMarginsF() : detail_card_shadow::room();
}

QRectF DetailLivePanel::cardRect() const
{
    return QRectF(rect()).marginsRemoved(shadowRoom());
}

QRectF DetailLivePanel::innerRect() const
{
    return cardRect().adjusted(padding, padding, -padding, -padding);
}

double DetailLivePanel::chromeWidth() const
{
    return padding * 2 + shadowRoom().left() + shadowRoom().right();
}

double DetailLivePanel::chromeHeight() const
{
    return padding * 2 + shadowRoom().top() + shadowRoom().bottom();
}

void DetailLivePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A layout may have sized the panel before it knew the panel's width:
    // the height for the width it has now is asked for again.
    const double height = contentHeight(std::max(0.0, width() - chromeWidth()));
    if (height != laidOutHeight_) {
        laidOutHeight_ = height;
        updateGeometry();
    }
    // Needed even at an unchanged height, since a new width can move the children.
    placeChildren(innerRect());
}

int DetailLivePanel::heightForWidth(int width) const
{
    return int(std::ceil(contentHeight(std::max(0.0, width - chromeWidth())) + chromeHeight()));
}

QSize DetailLivePanel::sizeHint() const
{
    const int w = std::max(width(), 320);
    return QSize(w, heightForWidth(w));
}

QSize DetailLivePanel::minimumSizeHint() const
{
    return QSize(0, heightForWidth(std::max(width(), 1)));
}

void DetailLivePanel::showEvent(QShowEvent *event)
{
    // Being shown paints the panel anyway.
    if (!built_)
        refreshNow();
    QWidget::showEvent(event);
}

void DetailLivePanel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        // The cached card holds colours of the old theme and must be drawn anew. A language change
        // keeps it, as the card has no text.
        card_.clear();
        wholeDue_ = true;
        requestRefresh();
        break;
    case QEvent::LanguageChange:
        wholeDue_ = true;
        requestRefresh();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void DetailLivePanel::markArea(const QString &name, const QRectF &area, std::function<void()> onTap, bool enabled)
{
    areas_.mark(name, area, std::move(onTap), enabled);
}

void DetailLivePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap that no area takes goes on to the base class, which lets it reach the parent widget.
    if (event->button() == Qt::LeftButton && areas_.tapAt(event->position()))
        return;
    QWidget::mouseReleaseEvent(event);
}

void DetailLivePanel::paintEvent(QPaintEvent *)
{
    if (!built_)
        refreshNow();
    ++paints_;
    // The areas are marked during paintContent(), so the old ones go first. The whole content is
    // painted even for a partial update, with Qt clipping it to the region, so the list of areas
    // comes out complete.
    areas_.clear();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (surface_ == Surface::bare) {
        paintContent(painter, innerRect());
        return;
    }
    paintCard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    paintContent(painter, innerRect());
}

void DetailLivePanel::paintCard(QPainter &painter)
{
    card_.paint(painter, size(), devicePixelRatioF(), 0, [this](QPainter &card) {
        const QRectF box = cardRect().adjusted(0.5, 0.5, -0.5, -0.5);
        const bool highlighted = surface_ == Surface::highlighted;
        detail_card_shadow::paint(card, box, radius, highlighted, detailIsDark(this));
        BoxDecoration decoration = DesktopDesign::panelDecoration(this, highlighted, highlighted, radius);
        decoration.shadow = {}; // drawn above, into the same picture
        decoration.paint(card, box);
        if (highlighted) {
            QLinearGradient tint(box.topLeft(), box.bottomRight());
            const QColor primary = ColorSchemeExtension::primaryColor(this);
            tint.setColorAt(0, detailColor(primary.rgba(), detailIsDark(this) ? 0.20 : 0.12));
            tint.setColorAt(0.55, detailColor(detail_colors::gold, detailIsDark(this) ? 0.08 : 0.07));
            tint.setColorAt(1, detailColor(ColorSchemeExtension::surfaceVariantColor(this).rgba(), 0.10));
            card.setPen(Qt::NoPen);
            card.setBrush(tint);
            // One pixel further in with a radius one smaller, so the tint's corners run parallel
            // to the card's and leave its edge free.
            card.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        }
    });
}

} // namespace tavrin
