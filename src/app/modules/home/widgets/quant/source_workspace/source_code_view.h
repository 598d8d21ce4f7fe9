#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/sideways_scroll_reuse.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QEvent>
#include <QFont>

namespace tavrin {

// The code component of the source workspace: its line-number gutter
// shows the caret's line number in a colour of its own, which the
// component cannot do by itself, and a sideways scroll while typing moves
// the painted rows instead of repainting the whole view.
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

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void caretMoved(int line);
    void modified(int position, int type, int length, int linesAdded);
    SidewaysScrollReuse::Frame frame() const;
    // A document line's rows across the whole view (empty when the line is
    // folded away or scrolled out).
    QRect lineRect(int line) const;
    bool paintShifted(const QPaintEvent &event, const SidewaysScrollReuse::Shift &shift, const QRect &text);
    // The text area's rows a sideways move of dx changes.
    QList<QRect> rowsToMove(const QRect &text, int dx) const;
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
};

} // namespace tavrin
