#pragma once

#include <QCoroTask>

namespace tavrin {

// Keyboard control over the system's text-input channel (QInputMethod) and
// the focused widget: on-screen keyboards follow them.

// Asks for the input panel of the focused field.
QCoro::Task<> showKeyboard();

// With keepFocus, hides the input panel and the field keeps its focus and
// caret; otherwise takes the focus from the focused element, when there is
// one, which also hides the panel.
QCoro::Task<> hideKeyShow(bool keepFocus = false);

} // namespace tavrin
