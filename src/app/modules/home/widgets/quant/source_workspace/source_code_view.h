#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/sideways_scroll_reuse.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QEvent>
#include <QFont>

#include <optional>

namespace tavrin {

// The code component of the source workspace: its line-number gutter
// shows the caret's line number in a colour of its own, which the
// component cannot do by itself, and a sideways scroll while typing moves
// the painted rows instead of repainting the whole view.
//
// A typed key's change of the text is told (`textChanged`, assistive
// tools) once the key is handled, by this view: the component's own notice
// of an inserted or deleted text counts the characters from the
// document's start, for its accessibility events, on every change.
class SourceCodeView : public QsciScintilla {
    Q_OBJECT
public:
    struct LineNumbers {
        // The text's font: numbers stand on its baseline.
        QFont text;
        QFont font;
        QColor background;
        QColor color;
        QColor current;
    };

    explicit SourceCodeView(QWidget *parent = nullptr);

    // Styles the number gutter (margin 0).
    void setLineNumbers(const LineNumbers &numbers);

    // A line's number area in the viewport (empty when the line is folded
    // away or scrolled out).
    QRect numberRect(int line) const;

    // The text between two byte positions, and the whole text, read in
    // place: the component's own copy of the whole text walks it byte by
    // byte, too slow to follow every keystroke in a large file.
    QString textRange(long start, long end) const;
    QString documentText() const;

    // Styles lazily from the start: the component styles what it paints,
    // and a question about folds styles as far as it reads. The component
    // itself styles the whole text at once when a lexer is set, so a large
    // file opened as slowly as it is long.
    void recolor(int start = 0, int end = -1) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A text change held back while a key is handled: the first one of the
    // key. A second one tells the first and takes the component's way.
    struct HeldChange {
        long position = 0;
        long length = 0;
        bool inserted = false;
        long linesBefore = 0;
        // Only while assistive tools listen: the change's character offset
        // and the text a deletion removes.
        std::optional<int> offset;
        QString removed;
    };

    void holdTextNotices();
    void releaseTextNotices();
    void changeComing(long position, bool inserting, long length);
    void tellHeldChange();
    void caretMoved(int line);
    void modified(int position, int type, int length, int linesAdded);
    SidewaysScrollReuse::Frame frame() const;
    // A document line's rows across the whole view (empty when the line is
    // folded away or scrolled out).
    QRect lineRect(int line) const;
    bool paintShifted(const QPaintEvent &event, const SidewaysScrollReuse::Shift &shift, const QRect &text);
    // The parts of the text area's rows a sideways move of dx changes: the
    // parts to move, and the parts of the uncovered columns to paint.
    struct SidewaysRows {
        QList<QRect> moves;
        QList<QRect> uncovered;
    };
    SidewaysRows sidewaysRows(const QRect &text, int dx, const QRect &uncovered) const;
    void paintPart(const QRect &area);
    void paintCurrentNumber(const QRegion &region);
    // Events that change nothing the view shows but through the component.
    static bool keepsPixels(QEvent::Type type);

    LineNumbers numbers_;
    int paintedLine_ = 0;
    SidewaysScrollReuse reuse_;
    // The part the component paints now, while it paints.
    std::optional<QRect> painting_;
    QRect paintingText_;
    bool spoilAfterPaint_ = false;
    int typing_ = 0;
    bool holding_ = false;
    long shownNotices_ = 0;
    std::optional<HeldChange> held_;
};

} // namespace tavrin
