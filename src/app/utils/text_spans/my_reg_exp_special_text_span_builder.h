#pragma once

#include "app/utils/text_spans/special_text_span.h"

#include <QString>

namespace tavrin {

// Splits a text into plain pieces, links and (with `withMentions`)
// mentions "@[nickname-userId]". Links are found first, so a mention
// inside a link is part of the link. The views draw the pieces.
class MyRegExpSpecialTextSpanBuilder {
public:
    explicit MyRegExpSpecialTextSpanBuilder(bool withMentions) : withMentions_(withMentions) {}

    bool withMentions() const noexcept { return withMentions_; }

    // The empty text gives one plain piece with the empty text.
    SpecialTextSpans build(const QString &text) const;

private:
    bool withMentions_;
};

} // namespace tavrin
