#pragma once

class QsciScintillaBase;

namespace tavrin {

// Character offsets (code points, as assistive tools count them) of a code
// component's byte positions and back, through its document's own index of
// each line's first character. The index is kept up to date by the
// document on every change; it is made the first time a document shown in
// the component is asked, so documents nobody reads this way never pay for
// it. A conversion costs a line look-up and a walk inside one line.
class CodeTextOffsets {
public:
    explicit CodeTextOffsets(const QsciScintillaBase &view) : view_(view) {}

    int offsetAt(long position) const;
    // The position of a character offset, clamped to the text; -1 stands
    // for the text's end.
    long positionAt(int offset) const;
    int count() const;

private:
    void ensureIndex() const;

    const QsciScintillaBase &view_;
};

} // namespace tavrin
