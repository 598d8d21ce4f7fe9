/*
 * Reads loosely shaped JSON dataset records as text and holds them against a composition. Labels,
 * lookups and checks all go through textOf(), so a value has the same text in each of them. The
 * instrument and timeframe readers keep an absent field apart from a present one, and both
 * validators rely on that: an absent field passes, a differing one throws StateError. Both start
 * with find() and stop at the first failure, so a caller learns of one problem at a time.
 */
#include "app/modules/home/widgets/quant/controllers/composition_data_checks.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <optional>

namespace tavrin {

namespace {

// A record's value as text: a text as it is, nothing for null or a
// missing key, any other value as its JSON text.
QString textOf(const JsonValue &value)
{
    // Text is returned before the JSON fallback because its JSON form would carry quotes and no
    // longer equal a plain setting. A number 42 becomes "42" and so matches the text "42".
    if (value.isString())
        return value.asString();
    return value.isNull() ? QString() : QString::fromUtf8(Json::compact(value));
}

// The record's instrument id when its instrument is a map holding one.
std::optional<QString> instrumentOf(const JsonObject &record)
{
    const JsonValue instrument = record.value(u"instrument");
    // An instrument_id that is present but null gives an empty text, not nullopt, so the
    // validators still compare it.
    if (!instrument.isObject())
        return std::nullopt;
    if (!instrument.asObject().contains(u"instrument_id"))
        return std::nullopt;
    return textOf(instrument.asObject().value(u"instrument_id"));
}

std::optional<QString> timeframeOf(const JsonObject &record)
{
    if (!record.contains(u"timeframe"))
        return std::nullopt;
    return textOf(record.value(u"timeframe"));
}

} // namespace

QString CompositionDatasets::idOf(const JsonObject &record)
{
    return textOf(record.value(u"dataset_id"));
}

QString CompositionDatasets::label(const JsonObject &record)
{
    QStringList parts;
    if (record.contains(u"name"))
        parts << textOf(record.value(u"name"));
    if (const std::optional<QString> instrument = instrumentOf(record))
        parts << *instrument;
    if (const std::optional<QString> timeframe = timeframeOf(record))
        parts << *timeframe;
    if (record.contains(u"bar_count"))
        parts << textOf(record.value(u"bar_count")) + fullDesktopText(QStringLiteral(" 根"));
    // section() keeps what stands before the first 'T': "D1T09:30" becomes "D1", and a text
    // without a 'T' stays whole. The range is shown only when both ends are known.
    const QString first = textOf(record.value(u"first_open")).section(u'T', 0, 0);
    const QString last = textOf(record.value(u"last_close")).section(u'T', 0, 0);
    if (!first.isEmpty() && !last.isEmpty())
        parts << first + fullDesktopText(QStringLiteral(" 至 ")) + last;
    if (record.contains(u"source"))
        parts << textOf(record.value(u"source"));
    const QString id = idOf(record);
    parts << (id.size() > 14 ? id.right(8) : id);
    return parts.join(QStringLiteral(" · "));
}

const JsonObject *CompositionDatasets::find(const QString &id) const
{
    for (const JsonObject &record : records_) {
        // A missing id reads as "", so without contains() an empty search id would match a record
        // that has no id. The returned pointer leads into records_ and must not outlive this
        // object.
        if (record.contains(u"dataset_id") && idOf(record) == id)
            return &record;
    }
    return nullptr;
}

void CompositionDatasets::validateDataset(const StrategyComposition &composition, const QString &key) const
{
    const CompositionTextMap &context = composition.settings();
    const JsonObject *record = find(context.value(key));
    if (!record)
        throw StateError(QStringLiteral("所选数据集不可用，请到数据管理保存行情后重新选择"));
    const QString mismatch = QStringLiteral("数据集的产品、周期须与当前策略一致，请重新选择或调整项目配置");
    // The if-initialiser compares the field only when the record has one; a record without an
    // instrument or timeframe is accepted on its id alone.
    if (const std::optional<QString> instrument = instrumentOf(*record); instrument && *instrument != context.value(u"symbol"))
        throw StateError(mismatch);
    if (const std::optional<QString> timeframe = timeframeOf(*record); timeframe && *timeframe != context.value(u"timeframe"))
        throw StateError(mismatch);
}

void CompositionDatasets::validateDataBindings(const StrategyComposition &composition, bool optimization) const
{
    const QStringList keys = optimization ? QStringList{QStringLiteral("trainingDataset"), QStringLiteral("validationDataset")}
                                          : QStringList{QStringLiteral("dataset")};
    for (const CompositionNode &node : composition.nodes()) {
        if (node.kind != u"bars")
            continue;
        // With optimization, a node's training dataset is checked before its validation dataset,
        // and both before the next bars node.
        for (const QString &key : keys) {
            const JsonObject *record = find(CompositionDataBindings::bindingDataset(composition.content(), node, key));
            if (!record)
                throw StateError(node.label + QStringLiteral("：请选择可用的数据集"));
            // The expected product and period are resolved for this node, not read from the
            // composition settings as in validateDataset(), so two bars nodes can demand different
            // datasets.
            const QString symbol = CompositionDataBindings::sourceSymbol(composition.content(), node);
            const QString timeframe = CompositionDataBindings::sourceTimeframe(composition.content(), node);
            const std::optional<QString> instrument = instrumentOf(*record);
            const std::optional<QString> recordTimeframe = timeframeOf(*record);
            if ((instrument && *instrument != symbol) || (recordTimeframe && *recordTimeframe != timeframe))
                throw StateError(node.label + QStringLiteral("：数据集与 ") + symbol + QStringLiteral(" / ") + timeframe
                                 + QStringLiteral(" 不一致"));
        }
    }
}

} // namespace tavrin
