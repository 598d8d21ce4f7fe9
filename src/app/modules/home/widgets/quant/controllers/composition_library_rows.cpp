/*
 * Builds the flat row list of the node library for one search text: two button rows, then matching
 * presets, user functions, and the catalogue grouped under its category headers. The result
 * depends on nothing but the composition, the search text and the catalogue, so a view can call it
 * again after a change and replace its rows.
 */
#include "app/modules/home/widgets/quant/controllers/composition_library_rows.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"

namespace tavrin {

QList<CompositionLibraryRow> compositionLibraryRows(const StrategyComposition &composition, const QString &search)
{
    using Kind = CompositionLibraryRow::Kind;
    static const QList<std::pair<QString, QString>> presets{
        {QStringLiteral("short"), QStringLiteral("开空仓")},     {QStringLiteral("addLong"), QStringLiteral("多头加仓")},
        {QStringLiteral("addShort"), QStringLiteral("空头加仓")}, {QStringLiteral("reduceLong"), QStringLiteral("多头减仓")},
        {QStringLiteral("reduceShort"), QStringLiteral("空头减仓")}, {QStringLiteral("closeShort"), QStringLiteral("平空仓")},
    };
    const QString lower = search.toLower();
    QList<CompositionLibraryRow> rows{
        {Kind::functionLibrary, QString(), QStringLiteral("函数库"), QString()},
        {Kind::addDataSource, QStringLiteral("bars"), QStringLiteral("添加数据源"), QString()},
    };
    for (const auto &[key, label] : presets) {
        if (search.isEmpty() || label.contains(search))
            rows << CompositionLibraryRow{Kind::preset, key, label, QString()};
    }
    for (const CompositionFunction &function : composition.functions()) {
        if (search.isEmpty() || function.name.toLower().contains(lower))
            rows << CompositionLibraryRow{Kind::function, function.id, function.name, QString()};
    }
    // Categories are taken in the order the catalogue first mentions them, so entries of one
    // category need not stand next to each other there.
    QStringList categories;
    for (const CompositionSpec &entry : CompositionCatalogue::entries()) {
        if (!categories.contains(entry.category))
            categories << entry.category;
    }
    for (const QString &category : categories) {
        rows << CompositionLibraryRow{Kind::category, category, category, category};
        for (const CompositionSpec &entry : CompositionCatalogue::entries()) {
            if (entry.category != category)
                continue;
            // An empty search needs no test of its own here: every string contains the empty
            // string, so each entry of the category passes.
            if (entry.label.toLower().contains(lower) || entry.kind.toLower().contains(lower))
                rows << CompositionLibraryRow{Kind::entry, entry.kind, entry.label, category};
        }
    }
    return rows;
}

} // namespace tavrin
