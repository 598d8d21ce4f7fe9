/*
 * Sets up a FinancialText for selection by mouse and keyboard, with soft wrapping off.
 */
#include "app/widgets/financial_text/financial_selectable_text.h"

namespace tavrin {

FinancialSelectableText::FinancialSelectableText(QString text, std::optional<TextStyle> style, QWidget *parent)
    : FinancialText(std::move(text), {.style = std::move(style), .softWrap = false}, parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace tavrin
