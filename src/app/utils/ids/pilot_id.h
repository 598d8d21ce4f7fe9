#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a pilot (a trader others copy), apart from the pilot's user id.
class PilotId : public TypedId<PilotId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
