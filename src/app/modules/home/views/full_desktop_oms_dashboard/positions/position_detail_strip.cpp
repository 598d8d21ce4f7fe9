/*
 * Lays out one fixed set of controls from the row's inputs at construction and paints the ground
 * they lie on. The inputs choose between a spinner, a cancel button and the close and edit pair,
 * and a pending order's number stands before its control. Nothing is updated afterwards, so
 * changed inputs need a new strip. Clicks go straight to the caller's actions.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_detail_strip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner_look.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace tavrin {

namespace {

// `parent` must be given: it supplies the icon style and the line colour, and is the context of
// the click connection.
QPushButton *stripButton(QStyle::StandardPixmap icon, const QString &label, const QColor &color,
                         const std::function<void()> &action, QWidget *parent)
{
    auto *button = new QPushButton(parent->style()->standardIcon(icon), fullDesktopText(label), parent);
    button->setIconSize(QSize(13, 13));
    button->setFixedHeight(28);
    button->setFont(chromeFont(10));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(TradeDeskPalette::colorRule(color)
                          + QStringLiteral("background: transparent; border: 1px solid %1; border-radius: 4px;"
                                           "padding: 0 8px; font-size: 10px;")
                                .arg(TradeDeskPalette::line(parent).name()));
    // A missing action leaves the button visible but disabled, so the strip keeps its layout.
    button->setEnabled(bool(action));
    // The connection holds its own copy of the action, so the caller's `PositionRowActions` need
    // not outlive the constructor.
    if (action)
        QObject::connect(button, &QPushButton::clicked, parent, action);
    return button;
}

} // namespace

PositionDetailStrip::PositionDetailStrip(const PositionRowInputs &inputs, const PositionRowActions &actions,
                                         QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(inputs.openOrder ? 42 : 38);
    auto *row = new QHBoxLayout(this);
    // The one pixel at the bottom keeps the controls off the line painted there.
    row->setContentsMargins(10, 0, 10, 1);
    row->setSpacing(5);
    // For a position the stretch pushes the buttons to the right edge. For a pending order it is
    // 0, because the number label takes the free width.
    row->addStretch(inputs.openOrder ? 0 : 1);
    if (inputs.openOrder) {
        // Only the caption is translated, before the number is joined to it, so the label must not
        // translate the joined text. An order without a number shows "—".
        auto *number = new ChromeLabel(fullDesktopText(QStringLiteral("订单号")) + QStringLiteral("  ")
                                           + textOr(inputs.order.orderId, QStringLiteral("—")),
                                       10, &TradeDeskPalette::muted, this);
        number->setTranslated(false);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(number, 1, Qt::AlignVCenter);
    }
    // Tested before the kind of row, so a busy order or position offers no button that could send
    // a second request.
    if (inputs.busy) {
        row->addWidget(new ProgressRing(positionSpinner(14, 1.8), this));
    } else if (inputs.openOrder) {
        row->addWidget(stripButton(QStyle::SP_DialogCancelButton, QStringLiteral("撤销委托"),
                                   TradeDeskPalette::loss(this), actions.onCancel, this));
    } else {
        row->addWidget(stripButton(QStyle::SP_DialogCloseButton, QStringLiteral("平仓"), TradeDeskPalette::loss(this),
                                   actions.onClose, this));
        row->addWidget(stripButton(QStyle::SP_FileDialogDetailedView, QStringLiteral("编辑"),
                                   TradeDeskPalette::accent(this), actions.onEditStops, this));
    }
}

// The ground is filled first, then the line is drawn on the last pixel row, y = 37 in a strip 38
// high.
void PositionDetailStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::selectedTab(this));
    painter.setPen(TradeDeskPalette::line(this));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace tavrin
