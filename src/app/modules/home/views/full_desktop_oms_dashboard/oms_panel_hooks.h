#pragma once

#include "app/dataSdk/enums/instrument_key.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {

// What the order ticket of the trade desk is built for.
struct OmsTicketInputs {
    // The selected instrument's ticker; none while nothing is selected.
    std::optional<QString> symbol = std::nullopt;
    MarketType marketType = MarketType::stock;
    bool showSectionTabs = true;

    friend bool operator==(const OmsTicketInputs &, const OmsTicketInputs &) = default;
};

// The builders of the trade desk's panels that live in their own modules.
// A panel without its builder shows the workspace's placeholder card.
struct OmsPanelHooks {
    // The order ticket for the inputs; the desk builds a new one whenever
    // the inputs change unless `updateOrderTicket` takes them over.
    std::function<QWidget *(const OmsTicketInputs &inputs)> orderTicket;
    // Gives a built ticket new inputs; false lets the desk build a new one.
    std::function<bool(QWidget *ticket, const OmsTicketInputs &inputs)> updateOrderTicket;
    // The positions panel in its default form.
    std::function<QWidget *()> positions;
    // Opens the modal order-entry dialog for one instrument over the view.
    std::function<void(QWidget *context, const InstrumentKey &instrument)> openOrderEntry;

    // The process's hooks, which the panel modules fill at start-up.
    static OmsPanelHooks &shared();
};

} // namespace tavrin
