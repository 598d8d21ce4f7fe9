/*
 * Filters a fixed table of node kinds by a search text and returns the groups that still have an
 * entry, with titles and subtitles supplied by the node look functions.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_library.h"

namespace tavrin {

QList<VisualLibraryGroup> visualLibraryGroups(const QString &query)
{
    using K = VisualNodeKind;
    struct Group {
        const char16_t *title;
        const char16_t *searchName;
        Icon glyph;
        QList<VisualNodeKind> kinds;
    };
    static const QList<Group> groups{
        {u"指标", u"Indicators", Icon::multiLine, {K::ema, K::sma, K::rsi, K::macd, K::boll}},
        {u"数据源", u"Data Sources", Icon::visualStorage, {K::bars}},
        {u"逻辑与风控", u"Logic & Risk", Icon::visualTree, {K::condition, K::risk}},
        {u"交易执行", u"Execution", Icon::layers, {K::signal, K::order}},
    };
    // Trimming turns a query of blanks into the empty string, which every haystack contains.
    const QString needle = query.trimmed().toLower();
    QList<VisualLibraryGroup> shown;
    for (const Group &group : groups) {
        VisualLibraryGroup result{QString::fromUtf16(group.title), QString::fromUtf16(group.searchName), group.glyph,
                                  group.kinds.size(), {}};
        for (VisualNodeKind kind : group.kinds) {
            // The group's search name is part of each entry's text, so "indic" finds all five
            // indicators. The group's Chinese title is not searched; a match on it has to come
            // from the entry's own title or subtitle.
            const QString haystack = (visualNodeKindTitle(kind) + QLatin1Char(' ') + visualNodeSubtitle(kind)
                                      + QLatin1Char(' ') + result.searchName)
                                         .toLower();
            if (haystack.contains(needle))
                result.matching << kind;
        }
        if (!result.matching.isEmpty())
            shown << result;
    }
    return shown;
}

} // namespace tavrin
