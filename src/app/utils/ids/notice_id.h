#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a notice shown in the notice centre.
class NoticeId : public TypedId<NoticeId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
