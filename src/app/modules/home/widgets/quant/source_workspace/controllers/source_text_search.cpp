/*
 * Finds and replaces literal text and converts between line and column positions and plain string
 * offsets, which the search itself works on. It keeps no state.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/source_text_search.h"

#include <algorithm>

namespace tavrin {

qsizetype SourceTextSearch::offsetOf(const QString &text, SourcePosition position)
{
    qsizetype offset = 0;
    for (int line = 0; line < position.line; ++line) {
        const qsizetype feed = text.indexOf(u'\n', offset);
        if (feed < 0)
            return text.size();
        offset = feed + 1;
    }
    return std::min(text.size(), offset + std::max(0, position.column));
}

SourcePosition SourceTextSearch::positionOf(const QString &text, qsizetype offset)
{
    const QStringView before = QStringView(text).left(offset);
    const qsizetype lastFeed = before.lastIndexOf(u'\n');
    // Without a feed before the offset lastFeed is -1, so the column is the offset itself and the
    // first line needs no special case.
    return {int(before.count(u'\n')), int(offset - (lastFeed + 1))};
}

std::optional<SourceTextSearch::Match> SourceTextSearch::findNext(const QString &text, const QString &query,
                                                                  SourcePosition from)
{
    if (query.isEmpty())
        return std::nullopt;
    qsizetype found = text.indexOf(query, offsetOf(text, from), Qt::CaseSensitive);
    if (found < 0)
        found = text.indexOf(query, 0, Qt::CaseSensitive);
    if (found < 0)
        return std::nullopt;
    return Match{positionOf(text, found), positionOf(text, found + query.size())};
}

QString SourceTextSearch::replaceAll(const QString &text, const QString &query, const QString &replacement)
{
    // QString::replace with an empty search text would insert the replacement between the
    // characters.
    if (query.isEmpty())
        return text;
    QString result = text;
    return result.replace(query, replacement, Qt::CaseSensitive);
}

} // namespace tavrin
