/*
 * Keeps the untranslated source in text_ and shows its translation, looked up at construction and
 * after each language change.
 */
#include "app/modules/home/widgets/financial_text/financial_selectable_text.h"

#include "app/modules/home/widgets/desktop_text/full_desktop_i18n.h"

#include <QEvent>

namespace tavrin {

FinancialSelectableText::FinancialSelectableText(QString text, std::optional<TextStyle> style, QWidget *parent)
    : QLabel(parent), text_(std::move(text))
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without a style the label keeps its default font and colours.
    if (style)
        applyTextStyle(*this, *style);
    setText(fullDesktopText(text_));
}

void FinancialSelectableText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // Translates from text_ again, as the label's own text is already in the previous language.
    if (event->type() == QEvent::LanguageChange)
        setText(fullDesktopText(text_));
}

} // namespace tavrin
