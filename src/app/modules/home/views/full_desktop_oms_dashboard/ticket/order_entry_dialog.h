#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"

#include <QCoroTask>
#include <QDialog>

namespace tavrin {

// The modal order-entry dialog: a 440 x 680 box over a dimming barrier
// drawn inside the window (a tap outside or Escape closes it) with the
// title "下单 · ticker", a close button and an order ticket of its own.
// Shown with open(); it deletes itself when it ends, which disposes its
// ticket.
class OrderEntryDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize boxSize{440, 680};

    OrderEntryDialog(QWidget *window, InstrumentKey instrument, OrderTicketPanelServices services = {});

    OrderTicketPanel *ticket() const noexcept { return ticket_; }
    QWidget *box() const noexcept { return box_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *box_;
    OrderTicketPanel *ticket_;
};

// Opens the order-entry dialog for the instrument over the context's
// window; completes when it has closed.
QCoro::Task<void> showFullDesktopOrderEntryDialog(QWidget *context, InstrumentKey instrument,
                                                  OrderTicketPanelServices services = {});

} // namespace tavrin
