/*
 * Carries out named editor operations on a QScintilla editor. run() looks the name up first in a
 * table of single Scintilla messages, then in a table of functions for operations that need
 * several steps or a choice. A name in neither table gives false, which the shortcut dispatcher
 * takes as the sign to ask the editor's owner. No state is kept here: caret, selection and text
 * are read from the editor at each call.
 */
#include "app/widgets/editor_shortcuts/scintilla_editor_commands.h"

#include <Qsci/qsciscintilla.h>

#include <array>

namespace tavrin {

namespace {

using Sci = QsciScintillaBase;

// Pairs an operation name with the message to send. The name is a pointer to a literal, which lets
// the whole table be a compile-time constant.
struct Message {
    const char16_t *operation;
    unsigned message;
};

// The operations that are one Scintilla command each.
constexpr std::array messages{
    Message{u"selectAll", Sci::SCI_SELECTALL},
    Message{u"cut", Sci::SCI_CUT},
    Message{u"copy", Sci::SCI_COPY},
    Message{u"paste", Sci::SCI_PASTE},
    Message{u"delete", Sci::SCI_CLEAR},
    Message{u"backspace", Sci::SCI_DELETEBACK},
    Message{u"undo", Sci::SCI_UNDO},
    Message{u"redo", Sci::SCI_REDO},
    Message{u"lineDelete", Sci::SCI_LINEDELETE},
    Message{u"lineDeleteForward", Sci::SCI_DELLINERIGHT},
    Message{u"lineDeleteBackward", Sci::SCI_DELLINELEFT},
    Message{u"lineMoveUp", Sci::SCI_MOVESELECTEDLINESUP},
    Message{u"lineMoveDown", Sci::SCI_MOVESELECTEDLINESDOWN},
    Message{u"cursorMoveUp", Sci::SCI_LINEUP},
    Message{u"cursorMoveDown", Sci::SCI_LINEDOWN},
    Message{u"cursorMoveForward", Sci::SCI_CHARRIGHT},
    Message{u"cursorMoveBackward", Sci::SCI_CHARLEFT},
    Message{u"cursorMoveLineStart", Sci::SCI_HOME},
    Message{u"cursorMoveLineEnd", Sci::SCI_LINEEND},
    Message{u"cursorMovePageStart", Sci::SCI_DOCUMENTSTART},
    Message{u"cursorMovePageEnd", Sci::SCI_DOCUMENTEND},
    Message{u"cursorMovePageUp", Sci::SCI_PAGEUP},
    Message{u"cursorMovePageDown", Sci::SCI_PAGEDOWN},
    Message{u"cursorMoveWordBoundaryForward", Sci::SCI_WORDRIGHT},
    Message{u"cursorMoveWordBoundaryBackward", Sci::SCI_WORDLEFT},
    Message{u"selectionExtendUp", Sci::SCI_LINEUPEXTEND},
    Message{u"selectionExtendDown", Sci::SCI_LINEDOWNEXTEND},
    Message{u"selectionExtendForward", Sci::SCI_CHARRIGHTEXTEND},
    Message{u"selectionExtendBackward", Sci::SCI_CHARLEFTEXTEND},
    Message{u"selectionExtendLineStart", Sci::SCI_HOMEEXTEND},
    Message{u"selectionExtendLineEnd", Sci::SCI_LINEENDEXTEND},
    Message{u"selectionExtendPageStart", Sci::SCI_DOCUMENTSTARTEXTEND},
    Message{u"selectionExtendPageEnd", Sci::SCI_DOCUMENTENDEXTEND},
    Message{u"selectionExtendWordBoundaryForward", Sci::SCI_WORDRIGHTEXTEND},
    Message{u"selectionExtendWordBoundaryBackward", Sci::SCI_WORDLEFTEXTEND},
    Message{u"wordDeleteForward", Sci::SCI_DELWORDRIGHT},
    Message{u"wordDeleteBackward", Sci::SCI_DELWORDLEFT},
    Message{u"indent", Sci::SCI_TAB},
    Message{u"newLine", Sci::SCI_NEWLINE},
};

const Message *messageOf(QStringView operation)
{
    for (const Message &entry : messages) {
        if (operation == QStringView(entry.operation))
            return &entry;
    }
    return nullptr;
}

// The caret as a byte position in the document, not a character index; in UTF-8 text one character
// can span several positions.
long caret(const QsciScintilla &editor)
{
    return editor.SendScintilla(Sci::SCI_GETCURRENTPOS);
}

// The current line with its line break, so that typing replaces it whole.
void selectLine(QsciScintilla &editor)
{
    const long line = editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, caret(editor));
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    const long start = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = line + 1 < lines ? editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1)
                                      : editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    // The caret lands on `end`, which is the start of the next line unless this is the last one,
    // so running the operation again selects the next line rather than extending the selection.
    editor.SendScintilla(Sci::SCI_SETSEL, start, end);
}

// Swaps the characters before and after the caret and moves past both; at
// the end of a line, the two before it. Nothing at the start of a line.
void transposeCharacters(QsciScintilla &editor)
{
    long position = caret(editor);
    const long line = editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long lineStart = editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // At the end of "abc" the position steps back from 3 to 2, so that "b" and "c" are swapped and
    // the result is "acb".
    if (position == editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line))
        position = editor.SendScintilla(Sci::SCI_POSITIONBEFORE, position);
    // The test is "less or equal" because on an empty line the step back above may have left the
    // line; swapping there would pull in the line break.
    if (position <= lineStart)
        return;
    // POSITIONBEFORE and POSITIONAFTER step over whole characters, so a multi-byte character is
    // never split. With the caret at 1 in "abc", before is 0 and after is 2, and "ab" becomes
    // "ba".
    const long before = editor.SendScintilla(Sci::SCI_POSITIONBEFORE, position);
    const long after = editor.SendScintilla(Sci::SCI_POSITIONAFTER, position);
    const QString swapped = editor.text(int(position), int(after)) + editor.text(int(before), int(position));
    const QByteArray bytes = editor.isUtf8() ? swapped.toUtf8() : swapped.toLatin1();
    // The undo action makes the swap a single step for undo.
    editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, before, after);
    editor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    // The swapped text takes as many bytes as the old one, so `after` still marks the position
    // behind both characters.
    editor.SendScintilla(Sci::SCI_GOTOPOS, after);
    editor.SendScintilla(Sci::SCI_ENDUNDOACTION);
}

// A selection's lines are outdented by Scintilla; without one, the caret's
// line, wherever the caret stands in it.
void outdent(QsciScintilla &editor)
{
    if (editor.hasSelectedText()) {
        editor.SendScintilla(Sci::SCI_BACKTAB);
        return;
    }
    // Without a selection SCI_BACKTAB may merely move the caret back when it stands beyond the
    // indentation; unindent() works on the line number instead.
    editor.unindent(int(editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, caret(editor))));
}

// An operation that needs more than one message, as a plain function on the editor.
struct Custom {
    const char16_t *operation;
    void (*run)(QsciScintilla &);
};

constexpr std::array customs{
    Custom{u"lineSelect", selectLine},
    Custom{u"transposeCharacters", transposeCharacters},
    Custom{u"outdent", outdent},
};

const Custom *customOf(QStringView operation)
{
    for (const Custom &entry : customs) {
        if (operation == QStringView(entry.operation))
            return &entry;
    }
    return nullptr;
}

} // namespace

bool ScintillaEditorCommands::run(QsciScintilla &editor, QStringView operation)
{
    if (const Message *entry = messageOf(operation)) {
        // The messages in the table take no arguments.
        editor.SendScintilla(entry->message);
        // True means that the command was sent, not that it changed anything: an undo with an
        // empty history still counts, and the dispatcher consumes the key.
        return true;
    }
    if (const Custom *entry = customOf(operation)) {
        entry->run(editor);
        return true;
    }
    return false;
}

} // namespace tavrin
