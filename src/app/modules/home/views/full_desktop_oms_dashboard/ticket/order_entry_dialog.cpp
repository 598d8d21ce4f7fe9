/*
 * Builds a frameless dialog that paints its own barrier, with a fixed-size box in the centre for a
 * title row and a new OrderTicketPanel. The close button and a press outside the box both end in
 * reject(), which emits finished. showFullDesktopOrderEntryDialog waits for that signal through a
 * RouteResult before its coroutine goes on.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include "app/routes/route_result.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/overlay/window_layer.h"
#include "theme/desktop_role_colors.h"
#include "theme/kit_role_colors.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QRgb kBarrier = kitRoleColors(Brightness::dark).dialogBarrier;

} // namespace

OrderEntryDialog::OrderEntryDialog(QWidget *window, InstrumentKey instrument, OrderTicketPanelServices services)
    : QDialog(window, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("orderEntryDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    new WindowLayer(*this, window);
    auto *outer = new QVBoxLayout(this);
    // With these margins the layout asks for at least 488 x 728 around the 440 x 680 box.
    outer->setContentsMargins(24, 24, 24, 24);

    box_ = new QWidget;
    box_->setObjectName(QStringLiteral("orderEntryBox"));
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setFixedSize(boxSize);
    // The #orderEntryBox selector keeps this background and border off the widgets inside, which
    // inherit the sheet.
    box_->setStyleSheet(QStringLiteral("#orderEntryBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(TradeDeskPalette::panel(window).name(), TradeDeskPalette::line(window).name()));
    auto *shadow = new QGraphicsDropShadowEffect(box_);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(FullDesktopPalette::role(&DesktopRoleColors::ticketShadow, this));
    box_->setGraphicsEffect(shadow);
    outer->addWidget(box_, 0, Qt::AlignCenter);

    auto *column = new QVBoxLayout(box_);
    // One pixel on each side keeps the header and the ticket off the box's border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto *header = new QWidget;
    header->setFixedHeight(46);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 8, 0);
    auto *title = new ChromeLabel(fullDesktopText(QStringLiteral("下单")) + QStringLiteral("  ·  ") + instrument.ticker, 13,
                                  &TradeDeskPalette::text);
    title->setObjectName(QStringLiteral("orderEntryTitle"));
    title->setTranslated(false);
    title->setWeight(QFont::Bold);
    headerRow->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("orderEntryClose"));
    close->setAutoRaise(true);
    close->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    close->setIcon(QIcon(boxIconPixmap(Icon::resultCross, 16, TradeDeskPalette::muted(window), 2)));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close);
    column->addWidget(header);

    // The instrument is moved from only here, after the title has read its ticker. The false
    // leaves out the section tabs.
    ticket_ = new OrderTicketPanel(std::move(instrument), false, std::move(services));
    column->addWidget(ticket_, 1);
}

void OrderEntryDialog::mousePressEvent(QMouseEvent *event)
{
    // box_ is a direct child of the dialog, so its geometry and the event's position share one
    // coordinate system.
    if (!box_->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

void OrderEntryDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // fromRgba keeps the colour's alpha, which QColor's QRgb constructor would drop. The box is a
    // child and paints after this, over the barrier.
    p.fillRect(rect(), QColor::fromRgba(kBarrier));
}

QCoro::Task<void> showFullDesktopOrderEntryDialog(QWidget *context, InstrumentKey instrument,
                                                  OrderTicketPanelServices services)
{
    QPointer<OrderEntryDialog> dialog =
        new OrderEntryDialog(context ? context->window() : nullptr, std::move(instrument), std::move(services));
    RouteResult ended;
    // The lambda completes its own copy of ended while the coroutine awaits the other, so the
    // copies have to share one state. Connected before open() so that no end is missed.
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [ended]() mutable { ended.complete({}); });
    // open() returns at once, unlike exec(), so no nested event loop runs during the wait.
    dialog->open();
    co_await ended;
}

} // namespace tavrin
