/*
 * Converts between byte positions and code point offsets by finding the line in the document's
 * index and counting only inside that line. Both directions depend on the index that ensureIndex()
 * allocates.
 */
#include "app/modules/home/widgets/quant/source_workspace/code_text_offsets.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

namespace tavrin {

namespace {

using Sci = QsciScintillaBase;

// With the UTF-32 index a character outside the basic plane counts as one; UTF-16 units would
// count it as two.
constexpr long characters = Sci::SC_LINECHARACTERINDEX_UTF32;

} // namespace

void CodeTextOffsets::ensureIndex() const
{
    // Each document keeps its own index; the component may show another
    // document since the last question.
    if ((view_.SendScintilla(Sci::SCI_GETLINECHARACTERINDEX) & characters) == 0)
        view_.SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(characters));
}

int CodeTextOffsets::offsetAt(long position) const
{
    ensureIndex();
    position = std::clamp(position, 0L, view_.SendScintilla(Sci::SCI_GETLENGTH));
    const long line = view_.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long start = view_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return int(view_.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), characters)
               + view_.SendScintilla(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), position));
}

long CodeTextOffsets::positionAt(int offset) const
{
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    // For an offset from 0 up, count() also makes the index that the look-ups below need. Any
    // negative offset gives the end.
    if (offset < 0 || offset >= count())
        return offset == 0 ? 0 : length;
    const long line = view_.SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset), characters);
    const long start = view_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long inside = offset - view_.SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), characters);
    // Reverse of the sum in offsetAt(): offset 3 in "é\nab" is one character past byte 3, so
    // position 4.
    return inside == 0 ? start : view_.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), inside);
}

int CodeTextOffsets::count() const
{
    return offsetAt(view_.SendScintilla(Sci::SCI_GETLENGTH));
}

} // namespace tavrin
