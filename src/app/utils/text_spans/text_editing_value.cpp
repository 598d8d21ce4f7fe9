#include "app/utils/text_spans/text_editing_value.h"

#include <algorithm>

namespace tavrin {

TextEditingValue insertTextTool(const QString &inserted, const TextEditingValue &current)
{
    const qsizetype base = current.selectionBase;
    const qsizetype extent = current.selectionExtent;
    const qsizetype size = current.text.size();
    if (base < 0 || extent < 0 || base > size || extent > size) {
        // The field has not been focused: its content becomes the text.
        return {inserted, inserted.size(), inserted.size()};
    }
    const qsizetype start = std::min(base, extent);
    const qsizetype end = std::max(base, extent);
    QString text = current.text;
    text.replace(start, end - start, inserted);
    const qsizetype caret = start + inserted.size();
    return {text, caret, caret};
}

} // namespace tavrin
