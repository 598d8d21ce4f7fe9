/*
 * Lays out one or two label-value boxes in a row of equal halves and styles them from the current
 * theme. The constructor builds the boxes through buildContainer() and records them in boxes_,
 * then applyTheme() walks that list. A style change runs applyTheme() again on the same labels, so
 * nothing is rebuilt.
 */
#include "app/widgets/order_item/order_item_container_widget.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/order_item/order_item_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

int scaledWidth(double design)
{
    return static_cast<int>(std::lround(ScreenAdapter::instance().scaledWidth(design)));
}

int scaledHeight(double design)
{
    return static_cast<int>(std::lround(ScreenAdapter::instance().scaledHeight(design)));
}

// The box of one pair, filled and rounded.
class FilledBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The fill colour is looked up at each paint and not stored, so a repaint is enough to
        // follow a new theme.
        painter.setBrush(ColorSchemeExtension::onSurfaceContainerHigh(this));
        const double radius = ScreenAdapter::instance().scaledFont(8);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

OrderItemContainerWidget::OrderItemContainerWidget(OrderItem first, std::optional<OrderItem> second, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Both halves get a stretch of 1 and share what the spacing leaves: with a width of 308 and a
    // spacing of 8, each is 150 wide.
    row->setSpacing(scaledWidth(8));
    boxes_.append(buildContainer(first));
    row->addWidget(boxes_.first().frame, 1);
    if (second) {
        boxes_.append(buildContainer(*second));
        row->addWidget(boxes_.last().frame, 1);
    } else {
        // Keeps the first box at half the width.
        auto *space = new QWidget(this);
        space->setObjectName(QStringLiteral("emptyHalf"));
        row->addWidget(space, 1);
    }
    // Runs last because it styles only the boxes already in the list.
    applyTheme();
}

// Creates the widgets of one pair and returns pointers to them. Qt's parent chain owns them: the
// frame belongs to this widget and both texts belong to the frame. The texts get no style here;
// that is left to applyTheme().
OrderItemContainerWidget::Box OrderItemContainerWidget::buildContainer(const OrderItem &item)
{
    Box box;
    box.frame = new FilledBox(this);
    // Ignoring the width hint lets the stretch alone set the box's width; otherwise a long value
    // could push its box past half.
    box.frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    box.label = orderItemText(item.label, box.frame);
    box.value = orderItemText(item.value, box.frame);
    box.valueColor = item.valueColor;
    auto *column = new QVBoxLayout(box.frame);
    column->setContentsMargins(scaledWidth(16), scaledHeight(8), scaledWidth(16), scaledHeight(8));
    column->setSpacing(scaledHeight(2));
    column->addWidget(box.label);
    column->addWidget(box.value);
    return box;
}

void OrderItemContainerWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void OrderItemContainerWidget::applyTheme()
{
    for (const Box &box : std::as_const(boxes_)) {
        TextStyle label = TextSchemeExtension::labelSmallTextStyle(this);
        label.color = orderItemLabelGrey;
        applyTextStyle(*box.label, label);
        TextStyle value = TextSchemeExtension::labelMediumTextStyle(this);
        // A colour given with the item survives theme changes, while a missing one is looked up
        // again each time.
        value.color = box.valueColor.value_or(ColorSchemeExtension::onSurfaceVariantColor(this).rgba());
        applyTextStyle(*box.value, value);
        box.frame->update();
    }
}

} // namespace tavrin
