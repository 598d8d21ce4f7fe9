#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a community article, the post its comments belong to.
class ArticleId : public TypedId<ArticleId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
