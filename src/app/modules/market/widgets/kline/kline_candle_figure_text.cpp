#include "app/modules/market/widgets/kline/kline_candle_figure_text.h"

#include <QEvent>

namespace tavrin {

// A figure is one line: the strip moves whole figures to a new line, and a
// figure that broke over two lines as its digits moved would lay the strip
// out anew at every live price.
KlineCandleFigureText::KlineCandleFigureText(QWidget *parent) : FinancialText(QString(), {.softWrap = false}, parent)
{
    setTextFormat(Qt::PlainText);
    holdSize();
}

void KlineCandleFigureText::setFigure(QString text)
{
    setSourceText(std::move(text));
    holdSize();
}

void KlineCandleFigureText::changeEvent(QEvent *event)
{
    FinancialText::changeEvent(event);
    // A new font, style or language gives the text another size.
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::LanguageChange)
        holdSize();
}

void KlineCandleFigureText::holdSize()
{
    // A label's size hint is its text's, whatever its size is held at.
    const QSize needed = sizeHint();
    if (minimumSize() != needed || maximumSize() != needed)
        setFixedSize(needed);
}

} // namespace tavrin
