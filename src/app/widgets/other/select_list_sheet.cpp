/*
 * Lays a sheet over a whole window and paints the scrim, panel and handle itself, with a list view
 * as its child. panelRect() is the one source of the panel's place: painting, hit tests and the
 * list's geometry follow it. A drag on the handle strip changes dragOffset_, which moves that
 * rectangle down. Releasing the drag either closes the sheet or sets the offset back to 0. Closing
 * deletes the sheet, so an instance serves one opening.
 */
#include "app/widgets/other/select_list_sheet.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

SelectListSheet::SelectListSheet(QWidget *parent) : QWidget(parent), list_(new QListView(this))
{
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Presses in a scroll area arrive at its viewport, not at the list view itself, so the filter
    // has to sit there.
    list_->viewport()->installEventFilter(this);
    setAttribute(Qt::WA_DeleteOnClose);
    hide();
}

QRect SelectListSheet::panelRect() const
{
    // In a sheet 1000 high the panel is 800 high and starts at 200. Dragged by 50 it starts at 250
    // with the same height, its lower end past the sheet's edge.
    const int height = int(this->height() * heightFactor);
    return {0, this->height() - height + dragOffset_, width(), height};
}

void SelectListSheet::openOver(QWidget *anchor)
{
    QWidget *window = anchor->window();
    // Changing the parent hides a widget, so show() has to come later.
    setParent(window);
    setGeometry(window->rect());
    placeList();
    show();
    raise();
}

void SelectListSheet::dismiss()
{
    hide();
    // Sent before close(), which deletes the sheet through WA_DeleteOnClose; receivers still find
    // it alive.
    emit dismissed();
    close();
}

// No layout manages the list, so this must run after each change to what panelRect() depends on:
// the sheet's size or the drag offset.
void SelectListSheet::placeList()
{
    const QRect panel = panelRect();
    list_->setGeometry(panel.adjusted(0, handleArea, 0, 0));
}

bool SelectListSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (!list_->indexAt(press->position().toPoint()).isValid()) {
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        }
    }
    // The base returns false, so the press still reaches the list.
    return QWidget::eventFilter(watched, event);
}

void SelectListSheet::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QRect panel = panelRect();
    if (!panel.contains(at)) {
        dismiss();
        return;
    }
    // A set dragStart_ is what turns later moves into a drag; a press lower in the panel leaves it
    // empty.
    if (at.y() < panel.top() + handleArea)
        dragStart_ = at.y();
}

void SelectListSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragStart_)
        return;
    // Only downwards: the sheet does not grow past its height.
    dragOffset_ = std::max(0, int(event->position().y()) - *dragStart_);
    placeList();
    update();
}

void SelectListSheet::mouseReleaseEvent(QMouseEvent *)
{
    if (!dragStart_)
        return;
    dragStart_.reset();
    // The panel's height does not depend on the offset. For 800 the limit is 266 in whole numbers:
    // 266 springs back, 267 closes.
    if (dragOffset_ > panelRect().height() / 3) {
        dismiss();
        return;
    }
    dragOffset_ = 0;
    placeList();
    update();
}

void SelectListSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor scrim = ColorSchemeExtension::shadowColor(this);
    scrim.setAlphaF(0.45);
    painter.fillRect(rect(), scrim);

    const QRectF panel = panelRect();
    QPainterPath shape;
    shape.addRoundedRect(panel.adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    // Only the top corners are round: the bottom ones lie below the sheet.
    painter.setClipRect(rect());
    painter.fillPath(shape, ColorSchemeExtension::surfaceColor(this));
    // 10 above, 4 for the handle and 10 below fill the 24 pixels of the handle strip, which the
    // list leaves free.
    const QRectF handle(panel.center().x() - 16, panel.top() + 10, 32, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::onSurfaceVariantColor(this));
    painter.drawRoundedRect(handle, 2, 2);
}

void SelectListSheet::changeEvent(QEvent *event)
{
    // The rows take their colours when they paint.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        update();
        list_->viewport()->update();
    }
    QWidget::changeEvent(event);
}

void SelectListSheet::resizeEvent(QResizeEvent *event)
{
    placeList();
    QWidget::resizeEvent(event);
}

} // namespace tavrin
