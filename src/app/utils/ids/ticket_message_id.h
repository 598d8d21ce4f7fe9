#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of one message of a support ticket.
class TicketMessageId : public TypedId<TicketMessageId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
