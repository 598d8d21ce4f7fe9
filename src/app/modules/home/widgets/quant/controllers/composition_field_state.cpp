/*
 * Keeps a text field and its model value in step by remembering the last value either side set.
 */
#include "app/modules/home/widgets/quant/controllers/composition_field_state.h"

#include <algorithm>

namespace tavrin {

std::optional<QString> CompositionFieldState::textChanged(const QString &text)
{
    if (text == lastValue_)
        return std::nullopt;
    lastValue_ = text;
    return text;
}

std::optional<CompositionFieldState::Replacement> CompositionFieldState::valueChanged(const QString &value,
                                                                                   const QString &text, int caret)
{
    // Stored first, so the text change caused by the replacement is not reported back through
    // textChanged().
    lastValue_ = value;
    if (text == value)
        return std::nullopt;
    return Replacement{value, std::clamp(caret, 0, int(value.size()))};
}

} // namespace tavrin
