/*
 * Answers assistive tools' questions about a code view and tells them of caret moves and text
 * changes. Tools count in character offsets and the component in byte positions, so `offsets_`
 * turns a request into positions and the component's answer back into offsets. The factory has to
 * be installed before a view is first asked for its interface. The notify functions do nothing
 * unless a tool listens; the caret one goes through the same interface, which remembers the caret
 * last told.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_code_view_accessible.h"

#include "app/modules/home/widgets/quant/source_workspace/code_text_offsets.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <optional>
#include <utility>

namespace tavrin {

namespace {

using Sci = QsciScintillaBase;

class SourceCodeViewAccessible : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit SourceCodeViewAccessible(SourceCodeView *view)
        : QAccessibleWidget(view, QAccessible::EditableText), offsets_(*view)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface is a separate base with its own address inside the object, so the cast to
        // that base has to come before the pointer turns into `void *`; a plain `this` could point
        // at the wrong base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = view()->isReadOnly();
        state.editable = !state.readOnly;
        return state;
    }

    // The caret's offset when it moved; nothing when it stayed.
    std::optional<int> caretMoved()
    {
        // Asking is also remembering: a second call at the same place gives nothing, so a caller
        // that drops the answer loses the move. `caret_` starts at -1, before any real offset, so
        // the first call reports.
        const int now = cursorPosition();
        if (now == caret_)
            return std::nullopt;
        caret_ = now;
        return now;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        *startOffset = offsets_.offsetAt(send(Sci::SCI_GETSELECTIONSTART));
        *endOffset = offsets_.offsetAt(send(Sci::SCI_GETSELECTIONEND));
    }
    int selectionCount() const override { return send(Sci::SCI_GETSELECTIONEMPTY) ? 0 : 1; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            send(Sci::SCI_SETEMPTYSELECTION, send(Sci::SCI_GETCURRENTPOS));
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The start becomes the anchor and the end the caret, so the caret lands at `endOffset`.
        if (selectionIndex == 0)
            send(Sci::SCI_SETSEL, offsets_.positionAt(startOffset), offsets_.positionAt(endOffset));
    }

    int cursorPosition() const override { return offsets_.offsetAt(send(Sci::SCI_GETCURRENTPOS)); }
    void setCursorPosition(int position) override { send(Sci::SCI_GOTOPOS, offsets_.positionAt(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        return view()->textRange(offsets_.positionAt(startOffset), offsets_.positionAt(endOffset));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        const auto at = around(offsets_.positionAt(offset), boundary);
        // For lines, one byte before a piece's start lies in the piece before it. In "ab\ncd"
        // offset 4 lies in 3 to 5, so position 2 is asked and gives 0 to 3, the first line with
        // its line break.
        return at && at->first > 0 ? textOf(around(at->first - 1, boundary), startOffset, endOffset)
                                   : textOf(std::nullopt, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        const auto at = around(offsets_.positionAt(offset), boundary);
        // For lines, the end of one is the start of the next: in the same text offset 1 lies in 0
        // to 3, and position 3 gives 3 to 5.
        return at && at->second < send(Sci::SCI_GETLENGTH) ? textOf(around(at->second, boundary), startOffset, endOffset)
                                                           : textOf(std::nullopt, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return textOf(around(offsets_.positionAt(offset), boundary), startOffset, endOffset);
    }
    int characterCount() const override { return offsets_.count(); }

    QRect characterRect(int offset) const override
    {
        const long position = offsets_.positionAt(offset);
        const long next = send(Sci::SCI_POSITIONAFTER, position);
        const int x = int(send(Sci::SCI_POINTXFROMPOSITION, 0, position));
        const int y = int(send(Sci::SCI_POINTYFROMPOSITION, 0, position));
        // The width is the distance to the next character. The text's end has none, and after a
        // line break the next one stands further left on a lower line, which makes the difference
        // negative; `std::max` turns both into 1 pixel.
        const int width = next > position ? int(send(Sci::SCI_POINTXFROMPOSITION, 0, next)) - x : 0;
        const int height = int(send(Sci::SCI_TEXTHEIGHT, send(Sci::SCI_LINEFROMPOSITION, position)));
        return {view()->viewport()->mapToGlobal(QPoint(x, y)), QSize(std::max(width, 1), height)};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        const long position = send(Sci::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
        // The component gives a negative position when no character is near the point, passed on
        // as -1 for no offset.
        return position < 0 ? -1 : offsets_.offsetAt(position);
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The start is the primary end of the range, so it is the one kept in view when the whole
        // piece doesn't fit.
        send(Sci::SCI_SCROLLRANGE, offsets_.positionAt(endIndex), offsets_.positionAt(startIndex));
    }
    // Code has no attributes of its own: its colours only mark its syntax.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (view()->isReadOnly())
            return;
        // The component takes a length in bytes, so it has to come from the encoded text: "é" is
        // one character but two bytes in UTF-8.
        const QByteArray bytes = view()->isUtf8() ? text.toUtf8() : text.toLatin1();
        send(Sci::SCI_SETTARGETRANGE, offsets_.positionAt(startOffset), offsets_.positionAt(endOffset));
        view()->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }

private:
    SourceCodeView *view() const { return static_cast<SourceCodeView *>(widget()); }
    long send(unsigned int message, long wParam = 0, long lParam = 0) const
    {
        return view()->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    }

    // The positions of the piece of text around a position: a character, a
    // word, a line (a code line is also its paragraph and its sentence), or
    // the whole text.
    std::optional<std::pair<long, long>> around(long position, QAccessible::TextBoundaryType boundary) const
    {
        const long length = send(Sci::SCI_GETLENGTH);
        switch (boundary) {
        case QAccessible::CharBoundary:
            if (position >= length)
                return std::nullopt;
            return std::pair{position, send(Sci::SCI_POSITIONAFTER, position)};
        case QAccessible::WordBoundary: {
            const long start = send(Sci::SCI_WORDSTARTPOSITION, position, 1);
            const long end = send(Sci::SCI_WORDENDPOSITION, position, 1);
            // Both ends stay at the position when no word touches it, as between the two spaces of
            // "a  b": that is no word, not an empty one.
            if (start == end)
                return std::nullopt;
            return std::pair{start, end};
        }
        case QAccessible::NoBoundary:
            return std::pair{0L, length};
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary:
            break;
        }
        // The three line-like boundaries end up here. The range takes in the line break, since it
        // ends where the next line starts; `std::max` keeps it from running backwards.
        const long line = send(Sci::SCI_LINEFROMPOSITION, position);
        const long start = send(Sci::SCI_POSITIONFROMLINE, line);
        const long end = send(Sci::SCI_POSITIONFROMLINE, line + 1);
        return std::pair{start, std::max(start, end)};
    }
    QString textOf(const std::optional<std::pair<long, long>> &range, int *startOffset, int *endOffset) const
    {
        // Offsets of -1 with an empty string mean that there is no such piece, unlike an empty
        // last line, whose offsets are real.
        if (!range) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = offsets_.offsetAt(range->first);
        *endOffset = offsets_.offsetAt(range->second);
        return view()->textRange(range->first, range->second);
    }

    CodeTextOffsets offsets_;
    int caret_ = -1;
};

// Null leaves an object that is not a code view to the next factory. Qt owns the interface
// returned and keeps it for the object, so `caret_` lasts from one notice to the next.
QAccessibleInterface *sourceCodeViewFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<SourceCodeView *>(object))
        return new SourceCodeViewAccessible(view);
    return nullptr;
}

} // namespace

void installSourceCodeViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(sourceCodeViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifySourceCodeViewCaret(SourceCodeView *view)
{
    if (!QAccessible::isActive())
        return;
    // Asking makes the interface if there is none yet, so the listening check comes first. An
    // interface of another kind casts to null, and nothing is told.
    auto *accessible = dynamic_cast<SourceCodeViewAccessible *>(QAccessible::queryAccessibleInterface(view));
    const std::optional<int> caret = accessible ? accessible->caretMoved() : std::nullopt;
    if (!caret)
        return;
    QAccessibleTextCursorEvent event(view, *caret);
    QAccessible::updateAccessibility(&event);
}

void notifySourceCodeViewText(SourceCodeView *view, int offset, const QString &text, bool inserted)
{
    if (!QAccessible::isActive())
        return;
    if (inserted) {
        QAccessibleTextInsertEvent event(view, offset, text);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextRemoveEvent event(view, offset, text);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace tavrin
