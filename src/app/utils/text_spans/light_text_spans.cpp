#include "app/utils/text_spans/light_text_spans.h"

namespace tavrin {

QList<LightTextSpan> lightTextSpans(const QString &text, const QString &keyword)
{
    if (keyword.isEmpty())
        return {LightTextSpan{text, false}};
    // Matched on the text itself, character by character without regard
    // to case: lower-casing the text first would change its length where a
    // character lower-cases to two ("İ" gives "i" and a combining dot), and
    // every highlight after it would be cut in the wrong place.
    QList<LightTextSpan> spans;
    qsizetype current = 0;
    for (qsizetype found = text.indexOf(keyword, 0, Qt::CaseInsensitive); found >= 0;
         found = text.indexOf(keyword, current, Qt::CaseInsensitive)) {
        spans.append({text.mid(current, found - current), false});
        spans.append({text.mid(found, keyword.size()), true});
        current = found + keyword.size();
    }
    spans.append({text.mid(current), false});
    return spans;
}

} // namespace tavrin
