#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The journal's id of one order intent, kept by the execution event it
// becomes and named in the key the event is archived under.
class QuantLiveIntentId : public TypedId<QuantLiveIntentId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
