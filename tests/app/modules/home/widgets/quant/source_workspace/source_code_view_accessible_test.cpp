/*
 * Checks that byte positions in a Scintilla text and offsets counted in whole characters convert
 * into each other, and that the accessible text interface of the code view speaks in those
 * offsets. positionOf turns a line and column into a byte position, walked turns a byte position
 * into an offset by counting, and expectOffsetsAgreeWithAWalk compares CodeTextOffsets with that
 * count. Plain QsciScintilla views serve for the conversion under edits and document changes. The
 * fixture shows a real view, since its tests go through QAccessible, focus and key events.
 */
#include "app/modules/home/widgets/quant/source_workspace/code_text_offsets.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"
#include "support/clock_steps.h"

#include <gtest/gtest.h>

#include <Qsci/qscidocument.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Sci = QsciScintillaBase;

// Lines of one-, two-, three- and four-byte characters (the last stand for
// two UTF-16 units each), an empty line and a last line without an end.
const QString multiByteLines = u"plain ascii\ncafé crème\n中文策略 = 1\nemoji 😀 and 🚀\n\nlast"_s;

long positionOf(const QsciScintillaBase &view, int line, int column)
{
    const long start = view.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return column == 0 ? start : view.SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), column);
}

// The character offset of a position the slow way: counting from the start.
int walked(const QsciScintillaBase &view, long position)
{
    return int(view.SendScintilla(Sci::SCI_COUNTCHARACTERS, 0UL, position));
}

// At every character boundary the offset is the walk's, and the offset's
// position is the boundary again.
void expectOffsetsAgreeWithAWalk(const QsciScintillaBase &view)
{
    // A failed ASSERT below leaves this helper but not the test that called it, so the edits that
    // follow are still tried.
    const CodeTextOffsets offsets(view);
    const long length = view.SendScintilla(Sci::SCI_GETLENGTH);
    // The loop has no condition because the end of the text must be compared too, and an empty
    // text still gets its one comparison at 0. The break is what stops it: SCI_POSITIONAFTER gives
    // the end again once there.
    for (long position = 0;; position = view.SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(position))) {
        ASSERT_EQ(offsets.offsetAt(position), walked(view, position)) << "at byte " << position;
        ASSERT_EQ(offsets.positionAt(walked(view, position)), position) << "at byte " << position;
        if (position >= length)
            break;
    }
    EXPECT_EQ(offsets.count(), walked(view, length));
    // An offset outside the text, negative or past the count, maps to the end and not to the
    // nearest boundary.
    EXPECT_EQ(offsets.positionAt(-1), length);
    EXPECT_EQ(offsets.positionAt(offsets.count() + 5), length);
}

TEST(CodeTextOffsets, AgreeWithAFullWalkAfterInsertsAndDeletes)
{
    QsciScintilla view;
    view.setUtf8(true);
    view.setText(multiByteLines);
    struct Edit {
        const char *name;
        int line;
        int column;
        QString inserted;
        // A count of characters, used when nothing is inserted; a negative one means up to the end
        // of the text.
        int deleted;
    };
    const Edit edits[] = {
        {"a two-byte character into ascii", 0, 3, u"é"_s, 0},
        {"lines of three-byte characters", 2, 1, u"中文\n新行\n"_s, 0},
        {"a four-byte character on the empty line", 6, 0, u"😀"_s, 0},
        {"two characters of mixed width", 1, 2, {}, 2},
        {"across a line end", 2, 1, {}, 4},
        {"four-byte characters at the end", 6, 4, u"🚀🚀"_s, 0},
        {"a whole line and its end", 0, 0, {}, 13},
        {"everything", 0, 0, {}, -1},
        {"into the empty text", 0, 0, u"新\n"_s, 0},
    };
    expectOffsetsAgreeWithAWalk(view);
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        const long at = positionOf(view, edit.line, edit.column);
        if (!edit.inserted.isEmpty()) {
            // The message takes UTF-8 ending in a null; the temporary byte array lives until the
            // call returns.
            view.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit.inserted.toUtf8().constData());
        } else {
            // SCI_DELETERANGE wants a length in bytes, so the character count is first turned into
            // an end position: the two characters "fé" are three bytes.
            const long end = edit.deleted < 0 ? view.SendScintilla(Sci::SCI_GETLENGTH)
                                              : view.SendScintilla(Sci::SCI_POSITIONRELATIVE,
                                                                   static_cast<unsigned long>(at), edit.deleted);
            view.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at), end - at);
        }
        expectOffsetsAgreeWithAWalk(view);
    }
}

TEST(CodeTextOffsets, EachDocumentTheViewShowsIsIndexed)
{
    QsciScintilla view;
    view.setUtf8(true);
    view.setText(multiByteLines);
    expectOffsetsAgreeWithAWalk(view);
    // The handle keeps the first document alive while the view shows another, so its text is there
    // to come back to.
    const QsciDocument first = view.document();
    view.setDocument(QsciDocument());
    view.setText(u"另一个\n文件 😀\n"_s);
    expectOffsetsAgreeWithAWalk(view);
    view.setDocument(first);
    // An edit after the return shows that the offsets follow the first document again and not the
    // one shown in between.
    view.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "ü\n");
    expectOffsetsAgreeWithAWalk(view);
}

class SourceCodeViewAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setUtf8(true);
        view.setText(multiByteLines);
        view.resize(480, 240);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        // Qt's accessibility cache owns the interface, so the test must not delete it. A failed
        // ASSERT here keeps the test body from running with null pointers.
        accessible = QAccessible::queryAccessibleInterface(&view);
        ASSERT_TRUE(accessible);
        text = accessible->textInterface();
        ASSERT_TRUE(text);
    }
    static void settle() { test::settlePaints(1); }
    void caretAt(int line, int column)
    {
        // SCI_GOTOPOS takes a byte position and drops any selection.
        view.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(view, line, column)));
        settle();
    }

    SourceCodeView view;
    QAccessibleInterface *accessible = nullptr;
    QAccessibleTextInterface *text = nullptr;
};

TEST_F(SourceCodeViewAccessibility, ReadsAndEditsTheTextByCharacterOffsets)
{
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_TRUE(accessible->state().editable);
    ASSERT_TRUE(accessible->editableTextInterface());
    // One entry for each character: 51 here, where the QString has 53 units because each emoji
    // takes two.
    const QList<uint> characters = multiByteLines.toUcs4();
    const auto slice = [&](int from, int to) {
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()) + from, to - from);
    };
    EXPECT_EQ(text->characterCount(), characters.size());
    // "😀 and 🚀" on the fourth line.
    const int emoji = walked(view, positionOf(view, 3, 6));
    // The offset is 12 + 11 + 9 + 6 = 38, and the seven characters up to 45 are nine UTF-16 units.
    EXPECT_EQ(text->text(emoji, emoji + 7), u"😀 and 🚀"_s);
    EXPECT_EQ(text->text(0, text->characterCount()), multiByteLines);

    text->setCursorPosition(emoji + 1);
    EXPECT_EQ(view.SendScintilla(Sci::SCI_GETCURRENTPOS), positionOf(view, 3, 7));
    EXPECT_EQ(text->cursorPosition(), emoji + 1);

    int start = 0;
    int end = 0;
    // A line includes its end, so start and end are 32 and 46, and the empty line after it reads
    // as a lone "\n".
    EXPECT_EQ(text->textAtOffset(emoji, QAccessible::LineBoundary, &start, &end), u"emoji 😀 and 🚀\n"_s);
    EXPECT_EQ(slice(start, end), u"emoji 😀 and 🚀\n"_s);
    EXPECT_EQ(text->textBeforeOffset(emoji, QAccessible::LineBoundary, &start, &end), u"中文策略 = 1\n"_s);
    EXPECT_EQ(text->textAfterOffset(emoji, QAccessible::LineBoundary, &start, &end), u"\n"_s);
    EXPECT_EQ(text->textAtOffset(walked(view, positionOf(view, 1, 1)), QAccessible::WordBoundary, &start, &end),
              u"café"_s);
    EXPECT_EQ(text->textAtOffset(emoji, QAccessible::CharBoundary, &start, &end), u"😀"_s);
    EXPECT_EQ(end - start, 1) << "a character is one offset, whatever its width";

    text->setSelection(0, emoji, emoji + 3);
    EXPECT_EQ(view.selectedText(), u"😀 a"_s);
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(emoji, emoji + 3));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // Each call works on the text the one before left. The emoji gives way to one character, the
    // insert moves everything up by one, and deleting 1 to 3 then takes "pl" and spares the new
    // first character.
    accessible->editableTextInterface()->replaceText(emoji, emoji + 1, u"é"_s);
    accessible->editableTextInterface()->insertText(0, u"中"_s);
    accessible->editableTextInterface()->deleteText(1, 3);
    EXPECT_EQ(view.documentText(), u"中ain ascii\ncafé crème\n中文策略 = 1\nemoji é and 🚀\n\nlast"_s);
    expectOffsetsAgreeWithAWalk(view);
}

// A typed key's change is told once the key is handled (the component's
// own notice is held back while it is), with the text already changed; a
// key that makes two changes tells the first before the second is made.
TEST_F(SourceCodeViewAccessibility, ATypedKeysChangeIsToldOnceTheKeyIsHandled)
{
    QStringList seen;
    // Keeps the whole text as it stands at each notice, so the number, the order and the moment of
    // the notices can all be checked.
    QObject::connect(&view, &QsciScintilla::textChanged, &view, [&] { seen.append(view.documentText()); });
    QSignalSpy lines(&view, &QsciScintilla::linesChanged);

    caretAt(3, 7);
    const int afterEmoji = walked(view, positionOf(view, 3, 7));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, u"é"_s);
    QCoreApplication::sendEvent(&view, &key);
    settle();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(u"emoji 😀é and"_s));
    EXPECT_EQ(text->cursorPosition(), afterEmoji + 1);

    seen.clear();
    QTest::keyClick(&view, Qt::Key_Backspace);
    // No settling comes before this check: the notice must have arrived by the time the key click
    // returns.
    EXPECT_EQ(seen, QStringList{multiByteLines});
    EXPECT_EQ(text->cursorPosition(), afterEmoji);
    EXPECT_EQ(lines.size(), 0);

    // With auto indent, Return makes two changes: the line break, then the indentation copied from
    // the line above.
    view.setAutoIndent(true);
    view.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "    x = 1\n");
    caretAt(0, 9);
    // The insert above gave a notice of its own, which must not count for the key. The lines spy
    // is left uncleared, so its total of 2 includes that insert.
    seen.clear();
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.text(1), u"    \n"_s);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].startsWith(u"    x = 1\n\nplain"_s)) << "the break alone, before the indentation";
    EXPECT_EQ(seen[1], view.documentText());
    EXPECT_EQ(lines.size(), 2) << "the inserted text's line and the break's";
    // The caret was at 9, the end of "    x = 1"; the break adds 1 and the indentation 4.
    EXPECT_EQ(text->cursorPosition(), 14);
    expectOffsetsAgreeWithAWalk(view);
}

} // namespace
} // namespace tavrin
