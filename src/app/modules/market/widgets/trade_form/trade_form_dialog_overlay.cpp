#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"

#include "app/modules/market/widgets/trade_form/trade_form_page.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

QSize dialogSize(const QSize &window)
{
    using O = TradeFormDialogOverlay;
    return {std::clamp(window.width() - 2 * O::sideInset, 0, O::maxWidth),
            std::clamp(window.height() - 2 * O::verticalInset, 0, O::maxHeight)};
}

} // namespace

TradeFormDialogOverlay::TradeFormDialogOverlay(QWidget *context, TradeFormPage *form)
    : BoxOverlay(context, form, &dialogSize, {})
{
    setObjectName(QStringLiteral("tradeFormDialog"));
}

TradeFormPage *TradeFormDialogOverlay::form() const
{
    return static_cast<TradeFormPage *>(box());
}

TradeFormDialogOverlay *TradeFormDialogOverlay::topOf(const QWidget *window)
{
    return DialogOverlayCore::topOf<TradeFormDialogOverlay>(window);
}

void TradeFormDialogOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor barrier(Qt::black);
    barrier.setAlphaF(barrierOpacity);
    painter.fillRect(rect(), barrier);
}

} // namespace tavrin
