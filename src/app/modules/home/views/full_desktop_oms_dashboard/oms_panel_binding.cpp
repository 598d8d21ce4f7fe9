/*
 * Connects the trade desk's hooks to the real panels, so that the desk can build them without
 * including their headers. install() fills the shared hooks object with functions that make an
 * order ticket, pass new inputs to an existing one, make the positions panel and open the
 * order-entry dialog. Dialogs are started as detached tasks, so the hooks that open them return
 * without waiting for the user.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_hooks.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_trade_result_dialog.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/trade_error_message.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/trade_feedback.h"
#include "app/utils/async/detached_task.h"

#include <QPointer>

namespace tavrin {

namespace {

// Returns the panel without a parent, so the caller has to place it in a layout or otherwise own
// it.
QWidget *positionsPanel()
{
    // The feedback dialog opens over the panel, which exists only once the
    // hooks are handed over.
    auto host = std::make_shared<QPointer<QWidget>>();
    FullDesktopPositionsPanel::Hooks hooks;
    // The guarded pointer is null until the panel is assigned below and again once the panel is
    // destroyed. Feedback that arrives at such a time is dropped instead of opening over a dead
    // widget.
    hooks.feedback = [host](const QString &title, const QString &message, bool success) {
        if (QWidget *panel = *host)
            startDetached(showTradeFeedback(panel, message, success, title), QStringLiteral("position feedback"));
    };
    // Asked inside the failed request's handler, where the failure is current.
    hooks.errorText = [](const std::exception &) { return tradeErrorMessage(std::current_exception()); };
    hooks.resultDialog = std::make_shared<PositionTradeResultDialog>();
    auto *panel = new FullDesktopPositionsPanel(PositionsPanelServices::app(), std::move(hooks));
    *host = panel;
    return panel;
}

// Nothing selected is an empty ticker of the selection's market.
InstrumentKey ticketInstrument(const OmsTicketInputs &inputs)
{
    return InstrumentKey{inputs.marketType, inputs.symbol.value_or(QString())};
}

} // namespace

void OmsPanelBinding::install()
{
    OmsPanelHooks &hooks = OmsPanelHooks::shared();
    hooks.orderTicket = [](const OmsTicketInputs &inputs) -> QWidget * {
        return new OrderTicketPanel(ticketInstrument(inputs), inputs.showSectionTabs);
    };
    // With section tabs, a new ticker goes into the existing ticket, which keeps its widget.
    // Inputs without tabs, or a widget that is not an OrderTicketPanel, give false, and the desk
    // builds a new ticket.
    hooks.updateOrderTicket = [](QWidget *ticket, const OmsTicketInputs &inputs) {
        auto *panel = qobject_cast<OrderTicketPanel *>(ticket);
        if (!panel || !inputs.showSectionTabs)
            return false;
        panel->setInstrument(ticketInstrument(inputs));
        return true;
    };
    hooks.positions = &positionsPanel;
    hooks.openOrderEntry = [](QWidget *context, const InstrumentKey &instrument) {
        startDetached(showFullDesktopOrderEntryDialog(context, instrument), QStringLiteral("order entry"));
    };
}

} // namespace tavrin
