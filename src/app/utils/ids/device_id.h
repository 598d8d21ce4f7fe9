#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The id of a device the account signed in from.
class DeviceId : public TypedId<DeviceId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
