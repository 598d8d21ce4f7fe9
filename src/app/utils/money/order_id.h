#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of an order or position; empty for an order not yet
// created.
class OrderId : public TypedId<OrderId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
