/*
 * Shows read-only, selectable text at the full height it needs, without scroll bars. The layout
 * gives the width, the text wraps to it, and the height follows: a resize, a new text and the
 * document's own size signal all lead to fitHeight, which fixes the widget's height.
 */
#include "app/widgets/desktop_kit/selectable_plain_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace tavrin {

SelectablePlainText::SelectablePlainText(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    // A text on the page, not an input: the application's input rule
    // (fill, border, padding) does not apply.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A word longer than the line breaks inside, as no scroll bar would reveal its end.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // Ignored lets the layout choose the width, whatever the hint's 0 says.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &SelectablePlainText::fitHeight);
}

void SelectablePlainText::setText(const QString &text)
{
    // Setting the same text again would clear the reader's selection.
    if (text == toPlainText())
        return;
    setPlainText(text);
    fitHeight();
}

QSize SelectablePlainText::sizeHint() const { return {0, height()}; }

QSize SelectablePlainText::minimumSizeHint() const { return {0, height()}; }

void SelectablePlainText::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void SelectablePlainText::fitHeight()
{
    // Whatever frame a style still draws stays outside the text.
    const int frame = std::max(0, this->height() - viewport()->height());
    // A document 50.4 high with a frame of 2 gives 51 + 2 = 53; rounding down could cut the last
    // line.
    const int height = int(std::ceil(document()->size().height())) + frame;
    // A new height comes back here through resizeEvent, and this check ends the round once it
    // fits.
    if (height != this->height())
        setFixedHeight(height);
}

} // namespace tavrin
