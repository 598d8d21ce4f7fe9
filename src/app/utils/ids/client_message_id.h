#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The id the terminal gives a message it sends, so that the server's echo finds
// the message waiting for it.
class ClientMessageId : public TypedId<ClientMessageId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
