/*
 * Turns a finished engine run into the JSON record a release carries. The build step reads the
 * report, the request and the frozen input through small helpers that give an empty value for a
 * part of the wrong kind, so gaps in a run show up as empty entries. Equity points and fills are
 * capped, with their full counts stored beside them. MarketBacktestSubmission::validate later
 * checks the record against the same project text and refuses one without datasets, equity or
 * readable metrics. MarketBacktestSource calls semanticIdOf first and builds only when the run's
 * strategy matches the project.
 */
#include "app/modules/home/workbench/marketplace/market_backtest_record.h"

#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/ziv_frozen_input.h"

#include <optional>

namespace tavrin {

namespace {

// Strings pass unchanged and numbers become their compact JSON text, so 12 and "12" read alike.
// Null, booleans, arrays and objects give an empty text, which callers treat as absent.
QString textOf(const JsonValue &value)
{
    if (value.isString())
        return value.asString();
    if (value.isNumber())
        return QString::fromUtf8(Json::compact(value));
    return QString();
}

// Together with listOf this lets lookups be chained through nested values without checking each
// level: a missing or wrongly typed level reads as empty and the next lookup finds nothing.
JsonObject mapOf(const JsonValue &value) { return value.isObject() ? value.asObject() : JsonObject(); }
JsonArray listOf(const JsonValue &value) { return value.isArray() ? value.asArray() : JsonArray(); }

// An unreadable number becomes nullopt instead of an exception, so one bad point cannot stop a
// whole curve from being measured.
std::optional<QuantDecimal> decimalOf(const JsonValue &value)
{
    try {
        const QString text = textOf(value);
        if (text.isEmpty())
            return std::nullopt;
        return QuantDecimal::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The quote currency of an instrument id written "BASE-QUOTE".
QString quoteOf(const QString &instrument)
{
    // The last dash splits the id, so "A-B-USD" gives "USD". An id without a dash (-1) or with its
    // only dash in front (0) has no base part and gives an empty currency.
    const qsizetype dash = instrument.lastIndexOf(QLatin1Char('-'));
    return dash > 0 ? instrument.mid(dash + 1) : QString();
}

JsonObject datasetOf(const JsonObject &stream, const JsonObject &report)
{
    const JsonObject spec = mapOf(stream.value(u"history_spec"));
    // The instrument named by the frozen history wins; the report's own is a fallback for a spec
    // that carries none. The quote currency below is derived from whichever was taken.
    QString instrument = textOf(mapOf(spec.value(u"instrument")).value(u"id"));
    if (instrument.isEmpty())
        instrument = textOf(report.value(u"instrument"));
    const QString snapshot = textOf(spec.value(u"snapshot_sha256"));
    JsonObject dataset;
    dataset.append(QStringLiteral("symbol"), instrument);
    dataset.append(QStringLiteral("timeframe"), textOf(mapOf(spec.value(u"timeframe")).value(u"id")));
    dataset.append(QStringLiteral("currency"), quoteOf(instrument));
    dataset.append(QStringLiteral("source"), textOf(spec.value(u"dataset_id")));
    // The revision is a short form of the snapshot digest, its first 12 characters; the full
    // digest goes out as dataSha256.
    dataset.append(QStringLiteral("revision"), snapshot.left(12));
    dataset.append(QStringLiteral("startNs"), textOf(stream.value(u"start_ns")));
    dataset.append(QStringLiteral("endNs"), textOf(stream.value(u"end_ns")));
    dataset.append(QStringLiteral("warmupBars"), stream.value(u"warmup_bars").isNumber() ? stream.value(u"warmup_bars") : JsonValue(0));
    dataset.append(QStringLiteral("dataSha256"), snapshot);
    return dataset;
}

JsonObject configurationOf(const JsonObject &strategy)
{
    const JsonObject context = mapOf(strategy.value(u"context"));
    JsonObject configuration;
    for (const char16_t *key : {u"feeBps", u"slippageBps", u"minimumFee", u"capitalModel", u"leverage", u"entryPercent"}) {
        const QString name = QString::fromUtf16(key);
        // A setting that is absent, null or not text or a number is left out altogether, so a
        // reader can tell "not configured" from a value such as "0", which is kept.
        if (const JsonValue *value = context.find(name); value && !value->isNull() && !textOf(*value).isEmpty())
            configuration.append(name, textOf(*value));
    }
    return configuration;
}

JsonObject parametersOf(const JsonObject &strategy)
{
    JsonObject parameters;
    // Parameters are keyed by their label, or by their id when the label is empty. An entry with
    // neither has no usable key and is skipped.
    for (const JsonValue &entry : listOf(strategy.value(u"parameters"))) {
        const JsonObject parameter = mapOf(entry);
        QString name = textOf(parameter.value(u"label"));
        if (name.isEmpty())
            name = textOf(parameter.value(u"id"));
        if (!name.isEmpty())
            parameters.insert(name, textOf(parameter.value(u"value")));
    }
    return parameters;
}

} // namespace

QList<qsizetype> MarketBacktestRecord::sampled(qsizetype total, qsizetype kept)
{
    QList<qsizetype> indices;
    if (total <= 0 || kept <= 0)
        return indices;
    // With enough room every index is returned. A kept of 1 must also end here, giving just index
    // 0, because the formula below divides by kept - 1.
    if (total <= kept || kept == 1) {
        for (qsizetype i = 0; i < std::min(total, kept == 1 ? qsizetype(1) : total); ++i)
            indices << i;
        return indices;
    }
    indices.reserve(kept);
    // Adding half the divisor rounds each position to the nearest index. For total 6 and kept 4
    // the results are 0/3 (1/3 = 0), 6/3 = 2, 11/3 = 3 and 16/3 = 5. The first is always 0 and the
    // last total - 1, and since total exceeds kept here no index repeats.
    for (qsizetype i = 0; i < kept; ++i)
        indices << (i * (total - 1) + (kept - 1) / 2) / (kept - 1);
    return indices;
}

QString MarketBacktestRecord::maxDrawdown(const JsonArray &equity)
{
    std::optional<QuantDecimal> peak;
    QuantDecimal deepest = QuantDecimal::zero;
    // One pass with a running peak is enough, since a fall only counts against an earlier high.
    // For 100, 120, 90, 130, 115 the falls are 30 (120 to 90) and 15 (130 to 115), so the result
    // is "30". Unreadable points are skipped and leave the peak as it was.
    for (const JsonValue &point : equity) {
        const std::optional<QuantDecimal> value = decimalOf(mapOf(point).value(u"equity"));
        if (!value)
            continue;
        if (!peak || *value > *peak)
            peak = value;
        else if (*peak - *value > deepest)
            deepest = *peak - *value;
    }
    return deepest.toString();
}

QString MarketBacktestRecord::semanticIdOf(const QString &contents)
{
    try {
        const std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decodeText(contents);
        QString id;
        // Only the frozen "strategy" part is digested, so this id follows what the project runs,
        // while modelHash follows its exact text. A project without a composition keeps the empty
        // id.
        if (const StrategyComposition *composition = draft->composition())
            id = quantDigest(CompositionRunCompiler::freeze(*composition).value(u"strategy"));
        draft->dispose();
        return id;
    } catch (const std::exception &) {
        return QString();
    }
}

JsonObject MarketBacktestRecord::build(const MarketBacktestRun &run, const QString &contents)
{
    const JsonObject &report = run.report;
    // A stored run keeps the request it ran under "engine_request" and its
    // strategy beside it; a bare engine request holds it itself.
    const JsonObject engineRequest = run.request.contains(u"engine_request") ? mapOf(run.request.value(u"engine_request")) : run.request;
    const JsonObject strategy = mapOf(engineRequest.value(u"strategy"));
    const JsonObject engineMetrics = mapOf(report.value(u"metrics"));
    const JsonArray curve = listOf(report.value(u"equity_curve"));

    JsonObject metrics;
    for (const char16_t *key : {u"initial_equity", u"final_equity", u"net_profit", u"total_return", u"max_drawdown_ratio", u"fees"})
        metrics.append(QString::fromUtf16(key), textOf(engineMetrics.value(key)));
    // The fall is measured on the full curve, not on the sampled points below, because sampling
    // may drop the very peak or trough that sets it.
    metrics.insert(QStringLiteral("max_drawdown"), maxDrawdown(curve));

    JsonArray equity;
    // The limit equals MarketBacktestSubmission::maxEquityPoints, as maxFills equals its namesake
    // there. Raising a limit only on this side would produce records that validate refuses.
    for (const qsizetype index : sampled(curve.size(), maxEquity)) {
        const JsonObject point = mapOf(curve.at(index));
        JsonObject kept;
        kept.append(QStringLiteral("timestampNs"), textOf(point.value(u"timestamp_ns")));
        kept.append(QStringLiteral("equity"), textOf(point.value(u"equity")));
        equity.append(kept);
    }

    const JsonArray allFills = listOf(report.value(u"fills"));
    JsonArray fills;
    for (qsizetype i = 0; i < std::min(allFills.size(), maxFills); ++i) {
        const JsonObject fill = mapOf(allFills.at(i));
        JsonObject kept;
        kept.append(QStringLiteral("timestampNs"), textOf(fill.value(u"timestamp_ns")));
        kept.append(QStringLiteral("side"), textOf(fill.value(u"side")));
        kept.append(QStringLiteral("quantity"), textOf(fill.value(u"quantity")));
        kept.append(QStringLiteral("price"), textOf(fill.value(u"price")));
        kept.append(QStringLiteral("fee"), textOf(fill.value(u"fee")));
        fills.append(kept);
    }

    JsonArray datasets;
    const JsonObject stream = zivMainStream(run.input);
    // Without a main stream the list stays empty, and validate then refuses the record because it
    // asks for at least one dataset.
    if (!stream.isEmpty())
        datasets.append(datasetOf(stream, report));

    JsonObject record;
    record.append(QStringLiteral("schemaVersion"), 1);
    record.append(QStringLiteral("runId"), run.runId);
    record.append(QStringLiteral("createdAt"), run.createdAt);
    record.append(QStringLiteral("datasets"), datasets);
    record.append(QStringLiteral("processedBars"), report.value(u"bars_run").isNumber() ? report.value(u"bars_run") : JsonValue(0));
    record.append(QStringLiteral("metrics"), metrics);
    record.append(QStringLiteral("configuration"), configurationOf(strategy));
    record.append(QStringLiteral("parameters"), parametersOf(strategy));
    record.append(QStringLiteral("equity"), equity);
    // The total counts the points before sampling: a curve of 2000 points stores 512 of them and
    // an equityTotal of 2000. The fill total works the same way.
    record.append(QStringLiteral("equityTotal"), qint64(curve.size()));
    record.append(QStringLiteral("fills"), fills);
    record.append(QStringLiteral("fillTotal"), qint64(allFills.size()));
    record.append(QStringLiteral("resultId"), run.runId + QStringLiteral("/report"));
    // The digest covers the compact JSON of the input, so a change in how that JSON is written or
    // ordered changes the id.
    record.append(QStringLiteral("inputId"), QStringLiteral("sha256:") + quantSha256(QByteArrayView(Json::compact(run.input))));
    record.append(QStringLiteral("engineId"), QStringLiteral("ziv:") + textOf(engineRequest.value(u"format")));
    // This must be hashed from the same text that is published, since validate recomputes it and
    // compares.
    record.append(QStringLiteral("modelSha256"), MarketBacktestSubmission::modelHash(contents));
    return record;
}

} // namespace tavrin
