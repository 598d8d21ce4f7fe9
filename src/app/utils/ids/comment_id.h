#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a comment on an article, or of the comment a reply answers.
class CommentId : public TypedId<CommentId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
