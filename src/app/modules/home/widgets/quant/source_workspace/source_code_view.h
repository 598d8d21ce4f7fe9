#pragma once

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

namespace tavrin {

// The code component of the source workspace: its line-number gutter
// shows the caret's line number in a colour of its own, which the
// component cannot do by itself.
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
    void paintEvent(QPaintEvent *event) override;

private:
    void caretMoved(int line);

    LineNumbers numbers_;
    int paintedLine_ = 0;
};

} // namespace tavrin
