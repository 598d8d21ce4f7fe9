#pragma once

namespace tavrin {

class StrategyComposition;

// Applying the text of the source view: the portable form as the user
// edited it, checked as a load would check it and taken as one recorded
// change. Editing and discarding the text are not recorded; they are the
// document's own view edits.
class CompositionSourceEditing {
public:
    // Applies the edited source text as one change; false with the
    // document's sourceError set when the text is refused, the content and
    // history then as they were.
    static bool apply(StrategyComposition &document);
};

} // namespace tavrin
