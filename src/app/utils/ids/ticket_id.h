#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a support ticket.
class TicketId : public TypedId<TicketId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
