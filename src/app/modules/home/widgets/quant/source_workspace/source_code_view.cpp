#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace tavrin {

namespace {

// The component's space between a line number and the gutter's right edge.
constexpr int numberPadding = 3;

} // namespace

SourceCodeView::SourceCodeView(QWidget *parent) : QsciScintilla(parent)
{
    // The sideways scroll bar shows only once a line is wider than the view;
    // the component's own default is a fixed width of 2,000 px.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) { caretMoved(line); });
}

void SourceCodeView::setLineNumbers(const LineNumbers &numbers)
{
    numbers_ = numbers;
    setMarginsFont(numbers.font);
    setMarginsBackgroundColor(numbers.background);
    setMarginsForegroundColor(numbers.color);
    viewport()->update();
}

QRect SourceCodeView::numberRect(int line) const
{
    if (line < 0 || line >= lines() || !SendScintilla(SCI_GETLINEVISIBLE, line))
        return {};
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const int top = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, start));
    const int height = int(SendScintilla(SCI_TEXTHEIGHT, line));
    const int width = int(SendScintilla(SCI_GETMARGINWIDTHN, 0UL));
    const QRect place(0, top, width, height);
    return place.intersects(viewport()->rect()) ? place : QRect();
}

void SourceCodeView::caretMoved(int line)
{
    if (line == paintedLine_)
        return;
    // The component repaints the caret's lines, not always their numbers.
    viewport()->update(numberRect(paintedLine_));
    paintedLine_ = line;
    viewport()->update(numberRect(line));
}

void SourceCodeView::paintEvent(QPaintEvent *event)
{
    QsciScintilla::paintEvent(event);
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    paintedLine_ = line;
    const QRect place = numberRect(line);
    if (place.isEmpty() || !event->rect().intersects(place) || !numbers_.current.isValid())
        return;
    // Over the component's number: the gutter's ground, then the number on
    // the text's baseline, right-aligned as the component sets it.
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    painter.fillRect(place, numbers_.background);
    painter.setFont(numbers_.font);
    painter.setPen(numbers_.current);
    const QString number = QString::number(line + 1);
    // The component measures the ascent unrounded and cuts it to whole pixels.
    const int ascent = int(SendScintilla(SCI_GETEXTRAASCENT)) + int(QFontMetricsF(numbers_.text).ascent());
    const qreal x = place.right() + 1 - numberPadding - QFontMetricsF(numbers_.font).horizontalAdvance(number);
    painter.drawText(QPointF(x, place.top() + ascent), number);
}

} // namespace tavrin
