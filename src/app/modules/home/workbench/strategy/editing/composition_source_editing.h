#pragma once

#include <QString>

namespace tavrin {

class StrategyComposition;

// The JSON source view's edits. The user's text is kept until it is
// applied (the portable form as the user edited it, checked as a load would
// check it and taken as one recorded change) or discarded; neither the text
// nor its refusal is recorded.
class CompositionSourceEditing {
public:
    // Holds the text as the user's edit, clears a previous refusal and drops
    // the prepared requests, which no longer match what the user sees.
    static void edit(StrategyComposition &document, const QString &text);
    // Returns the source view to the document's own text.
    static void discard(StrategyComposition &document);
    // Applies the edited source text as one change; false with the
    // document's sourceError set when the text is refused, the content and
    // history then as they were.
    static bool apply(StrategyComposition &document);
};

} // namespace tavrin
