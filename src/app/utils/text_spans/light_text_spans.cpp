#include "app/utils/text_spans/light_text_spans.h"

namespace tavrin {

QList<LightTextSpan> lightTextSpans(const QString &text, const QString &keyword)
{
    if (keyword.isEmpty())
        return {LightTextSpan{text, false}};
    // Both sides lower-cased, as the search box shows them.
    const QString haystack = text.toLower();
    const QString needle = keyword.toLower();
    QList<LightTextSpan> spans;
    qsizetype current = 0;
    for (qsizetype found = haystack.indexOf(needle); found >= 0; found = haystack.indexOf(needle, current)) {
        spans.append({text.mid(current, found - current), false});
        spans.append({text.mid(found, keyword.size()), true});
        current = found + keyword.size();
    }
    spans.append({text.mid(current), false});
    return spans;
}

} // namespace tavrin
