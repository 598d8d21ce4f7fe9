/*
 * Lays out the sheet's content, paints its panel and handle, and shows it in an overlay at the
 * window's bottom edge. Control passes from open to the overlay, whose result ends the wait;
 * dismiss asks that overlay to end.
 */
#include "app/widgets/containers/bottom_sheet.h"

#include "app/widgets/desktop_dialog/box_overlay.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int handleArea = 24;
}

BottomSheet::BottomSheet(QWidget *content, QWidget *parent) : QWidget(parent), content_(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, handleArea, 16, 16);
    column->addWidget(content_, 1);
}

QCoro::Task<void> BottomSheet::open(QWidget *context, BottomSheet *sheet)
{
    auto *overlay = new BoxOverlay(
        context, sheet, [](const QSize &window) { return QSize(window.width(), int(window.height() * heightFactor)); },
        BoxOverlay::Options{.atBottom = true});
    sheet->overlay_ = overlay;
    // The result is taken before the overlay is shown, so the wait does not use the overlay
    // pointer afterwards.
    const RouteResult ended = overlay->result();
    overlay->present();
    co_await ended;
}

void BottomSheet::dismiss()
{
    // The guarded pointer is null before open and after the overlay is destroyed, so dismissing
    // then does nothing.
    if (overlay_)
        overlay_->end();
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF area = rect();
    // The shape reaches 20 pixels below the widget, so its lower rounded corners are clipped and
    // the bottom edge looks square.
    shape.addRoundedRect(area.adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    painter.fillPath(shape, ColorSchemeExtension::surfaceColor(this));
    const QColor handle = ColorSchemeExtension::outlineVariantColor(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    // The handle spans 9 to 13 pixels from the top, inside the 24 pixels the layout keeps free.
    painter.drawRoundedRect(QRectF(area.center().x() - 18, 9, 36, 4), 2, 2);
}

} // namespace tavrin
