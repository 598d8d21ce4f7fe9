#include "app/quant/ziv/ziv_chart_trace.h"

#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/result_projection.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const QString kPythonPrefix = u"python.plot."_s;

QString reference(const JsonObject &column)
{
    return resultText(column.value(u"node")) + u'.' + resultText(column.value(u"port"));
}

bool isStudyOverlay(const QString &kind)
{
    return kind == u"MA" || kind == u"BOLL" || kind == u"VWAP" || kind == u"ATR" || kind == u"ADX";
}

// The place of a MACD port among the node's lines; the unnamed ports last.
int macdRank(const QString &port)
{
    if (port == u"line" || port == u"macd_line")
        return 0;
    if (port == u"signal" || port == u"signal_line")
        return 1;
    if (port == u"histogram")
        return 2;
    return 3;
}

// A value of the trace as a drawing number: a decimal text or a number.
std::optional<double> drawn(const JsonValue &value)
{
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    return resultNumber(value);
}

} // namespace

void ZivChartTrace::load(const JsonValue &table)
{
    const JsonObject object = resultMap(table);
    const JsonArray columns = resultRows(object.value(u"columns"));
    // Read in place; a row that is not an object reads as an empty one.
    static const JsonObject empty;
    const JsonValue &rows = resultMember(object, u"rows");
    if (!rows.isArray())
        return;
    // The rows are grown once for the table, not doubled on the way.
    const size_t needed = rows_.size() + size_t(rows.asArray().size());
    if (needed > rows_.capacity()) {
        rows_.reserve(std::max(needed, 2 * rows_.capacity()));
        byInstant_.reserve(std::max(needed, 2 * byInstant_.capacity()));
    }
    for (const JsonValue &row : rows.asArray())
        append(columns, row.isObject() ? row.asObject() : empty);
}

void ZivChartTrace::append(const JsonArray &columns, const JsonObject &row)
{
    if (nodes_.empty() && !columns.isEmpty()) {
        for (const JsonValue &column : columns)
            nodes_.push_back(resultMap(column));
        buildGroups();
    }
    const JsonValue *values = row.find(u"values");
    if (!values || !values->isArray() || values->asArray().size() != columns.size())
        return;
    Row &stored = rowFor(resultText(row.value(u"timestamp_ns")));
    // A later row under the same key replaces the earlier one.
    stored.values = values->asArray();
    stored.width = std::max(size_t(stored.values.size()), nodes_.size());
}

const JsonValue &ZivChartTrace::Row::at(size_t column) const
{
    static const JsonValue none;
    return column < size_t(values.size()) ? values.at(qsizetype(column)) : none;
}

void ZivChartTrace::Row::set(size_t column, const JsonValue &value)
{
    while (size_t(values.size()) <= column)
        values.append(JsonValue());
    values.replace(qsizetype(column), value);
    width = std::max(width, column + 1);
}

ZivChartTrace::Row &ZivChartTrace::rowFor(const QString &key)
{
    values_.reset();
    const int next = int(rows_.size());
    int at = next;
    if (const std::optional<qint64> instant = replayMicrosOfNanosText(key)) {
        if (byInstant_.empty() || byInstant_.back().first < *instant) {
            byInstant_.emplace_back(*instant, next);
        } else {
            const auto place = std::lower_bound(byInstant_.begin(), byInstant_.end(), *instant,
                                                [](const std::pair<qint64, int> &held, qint64 wanted) { return held.first < wanted; });
            if (place != byInstant_.end() && place->first == *instant)
                at = place->second;
            else
                byInstant_.insert(place, {*instant, next});
        }
    } else {
        const auto held = byText_.constFind(key);
        if (held != byText_.constEnd())
            at = *held;
        else
            byText_.insert(key, next);
    }
    if (at == next)
        rows_.emplace_back();
    return rows_[size_t(at)];
}

const ZivChartTrace::Row *ZivChartTrace::rowAt(qint64 instant, size_t &from) const
{
    // Bars run in time order: the next instant is mostly where the bar
    // before left off.
    if (from >= byInstant_.size() || byInstant_[from].first != instant) {
        const auto earlier = [](const std::pair<qint64, int> &held, qint64 wanted) { return held.first < wanted; };
        const auto start = from < byInstant_.size() && byInstant_[from].first < instant ? byInstant_.begin() + qsizetype(from)
                                                                                      : byInstant_.begin();
        from = size_t(std::lower_bound(start, byInstant_.end(), instant, earlier) - byInstant_.begin());
    }
    if (from >= byInstant_.size() || byInstant_[from].first != instant)
        return nullptr;
    return &rows_[size_t(byInstant_[from++].second)];
}

const QHash<QString, std::vector<JsonValue>> &ZivChartTrace::values() const
{
    if (!values_) {
        QHash<QString, std::vector<JsonValue>> out;
        out.reserve(qsizetype(rows_.size()));
        const auto written = [this](int at) {
            const Row &row = rows_[size_t(at)];
            std::vector<JsonValue> values(row.values.begin(), row.values.end());
            values.resize(row.width);
            return values;
        };
        for (const auto &[instant, at] : byInstant_)
            out.insert(replayNanosText(instant), written(at));
        for (auto it = byText_.constBegin(); it != byText_.constEnd(); ++it)
            out.insert(it.key(), written(it.value()));
        values_ = std::move(out);
    }
    return *values_;
}

void ZivChartTrace::appendPython(const JsonObject &record)
{
    bool added = false;
    for (const JsonValue &series : record.value(u"series").toArray()) {
        const QString node = kPythonPrefix + resultText(series);
        const bool known = std::any_of(nodes_.begin(), nodes_.end(),
                                       [&](const JsonObject &column) { return column.value(u"node") == JsonValue(node); });
        if (known)
            continue;
        nodes_.push_back(JsonObject{{u"node"_s, node}, {u"kind"_s, u"python.plot"_s}, {u"port"_s, u"value"_s},
                                    {u"settings"_s, JsonObject()}, {u"inputs"_s, JsonObject()}});
        values_.reset();
        for (Row &row : rows_)
            ++row.width;
        added = true;
    }
    if (added) {
        groups_.clear();
        buildGroups();
        selectGroup(selectedGroup_);
    }
    for (const JsonValue &rowValue : resultRows(record.value(u"rows"))) {
        const JsonObject &row = rowValue.asObject();
        const QString key = replayInstantNanosText(resultText(row.value(u"timestamp")));
        Row &stored = rowFor(key);
        stored.width = std::max(stored.width, nodes_.size());
        const JsonObject plotted = resultMap(row.value(u"values"));
        for (size_t c = 0; c < nodes_.size(); ++c) {
            if (nodes_[c].value(u"kind") != JsonValue(u"python.plot"_s))
                continue;
            const QString name = resultText(nodes_[c].value(u"node")).mid(kPythonPrefix.size());
            if (const JsonValue *value = plotted.find(name))
                stored.set(c, *value);
        }
    }
    std::vector<JsonObject> merged = markers_;
    for (const JsonValue &marker : record.value(u"markers").toArray()) {
        const JsonObject object = resultMap(marker);
        const JsonValue id = object.value(u"marker_id");
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const JsonObject &held) { return held.value(u"marker_id") == id; });
        if (same == merged.end())
            merged.push_back(object);
        else
            *same = object;
    }
    markers_ = std::move(merged);
}

void ZivChartTrace::selectGroup(int group)
{
    selectedGroup_ = groups_.empty() ? 0 : std::clamp(group, 0, int(groups_.size()) - 1);
}

void ZivChartTrace::buildGroups()
{
    QHash<QString, int> byReference;
    for (size_t i = 0; i < nodes_.size(); ++i)
        byReference.insert(reference(nodes_[i]), int(i));
    std::vector<bool> grouped(nodes_.size(), false);
    QSet<QString> accepted;
    const auto portOf = [this](int i) { return resultText(nodes_[size_t(i)].value(u"port")); };
    const auto kindOf = [this](int i) { return resultText(nodes_[size_t(i)].value(u"kind")); };
    const auto nodeOf = [this](int i) { return resultText(nodes_[size_t(i)].value(u"node")); };
    const auto offer = [&](std::vector<int> group) {
        std::vector<int> kept;
        for (const int i : group) {
            if (isStudyOverlay(kindOf(i)))
                continue;
            if (kindOf(i) == u"macd" && (portOf(i) == u"line" || portOf(i) == u"signal")) {
                const bool newer = std::any_of(nodes_.begin(), nodes_.end(), [&](const JsonObject &other) {
                    return resultText(other.value(u"node")) == nodeOf(i) && other.value(u"port") == JsonValue(u"macd_line"_s);
                });
                if (newer)
                    continue;
            }
            if (std::find(kept.begin(), kept.end(), i) == kept.end())
                kept.push_back(i);
        }
        // Columns stand in index order, except that the MACD columns of one
        // node take their places in the order of their ports.
        std::sort(kept.begin(), kept.end());
        for (size_t at = 0; at < kept.size(); ++at) {
            if (kindOf(kept[at]) != u"macd")
                continue;
            std::vector<size_t> places;
            for (size_t other = at; other < kept.size(); ++other) {
                if (kindOf(kept[other]) == u"macd" && nodeOf(kept[other]) == nodeOf(kept[at]))
                    places.push_back(other);
            }
            std::vector<int> columns;
            for (const size_t place : places)
                columns.push_back(kept[place]);
            std::stable_sort(columns.begin(), columns.end(),
                             [&](int a, int b) { return macdRank(portOf(a)) < macdRank(portOf(b)); });
            for (size_t k = 0; k < places.size(); ++k)
                kept[places[k]] = columns[k];
        }
        if (kept.empty())
            return;
        QStringList key;
        for (const int i : kept)
            key.append(QString::number(i));
        if (accepted.contains(key.join(u',')))
            return;
        accepted.insert(key.join(u','));
        for (const int i : kept)
            grouped[size_t(i)] = true;
        groups_.push_back(std::move(kept));
    };
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const QString kind = kindOf(int(i));
        if (kind != u"crossUp" && kind != u"crossDown")
            continue;
        const JsonObject inputs = resultMap(nodes_[i].value(u"inputs"));
        const auto a = byReference.constFind(resultText(inputs.value(u"a")));
        const auto b = byReference.constFind(resultText(inputs.value(u"b")));
        if (a == byReference.constEnd() || b == byReference.constEnd())
            continue;
        std::vector<int> group{*a, *b};
        for (size_t j = 0; j < nodes_.size(); ++j) {
            if (kindOf(int(j)) == u"macd" && (nodeOf(int(j)) == nodeOf(*a) || nodeOf(int(j)) == nodeOf(*b)))
                group.push_back(int(j));
        }
        offer(std::move(group));
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (grouped[i] || nodes_[i].value(u"unit") == JsonValue(u"bool"_s))
            continue;
        std::vector<int> group;
        for (size_t j = 0; j < nodes_.size(); ++j) {
            if (nodeOf(int(j)) == nodeOf(int(i)))
                group.push_back(int(j));
        }
        offer(std::move(group));
    }
}

void ZivChartTrace::project(KLineList &candles, const ReplayBarList &bars) const
{
    const std::vector<int> none;
    const std::vector<int> &group = groups_.empty() ? none : groups_[size_t(selectedGroup_)];
    std::vector<std::pair<QString, QString>> shown; // reference, label
    std::vector<char> histograms;
    for (const int c : group) {
        const JsonObject &node = nodes_[size_t(c)];
        shown.emplace_back(reference(node), label(node));
        histograms.push_back(node.value(u"kind") == JsonValue(u"macd"_s) && node.value(u"port") == JsonValue(u"histogram"_s));
    }
    const QString note = nodes_.empty()         ? u"此记录未保存策略指标"_s
                         : groups_.empty()      ? u"策略未使用可绘制的指标"_s
                         : groups_.size() == 1 ? u"引擎计算值"_s
                                                : u"引擎计算值 · 点击切换指标"_s;
    const auto write = [&](size_t first, size_t end) {
        // Each half writes its own copies of the keys and labels: the two
        // would otherwise count references on the same strings, a cache
        // line passed to and fro for every value.
        std::vector<std::pair<QString, QString>> own;
        own.reserve(shown.size());
        for (const auto &[key, label] : shown)
            own.emplace_back(QString(key.constData(), key.size()), QString(label.constData(), label.size()));
        size_t from = 0;
        for (size_t i = first; i < end; ++i) {
            const ReplayBar &bar = bars[i];
            if (!bar.closeMicros)
                throw FormatException(u"Invalid date format: "_s + resultText(bar[ReplayBar::closeTime]));
            const Row *row = rowAt(*bar.closeMicros, from);
            auto values = std::make_shared<std::vector<StrategyIndicatorValue>>();
            values->reserve(group.size());
            for (size_t g = 0; g < group.size(); ++g) {
                const size_t column = size_t(group[g]);
                StrategyIndicatorValue value;
                value.key = own[g].first;
                value.label = own[g].second;
                if (row && column < row->width)
                    value.value = drawn(row->at(column));
                value.histogram = histograms[g] != 0;
                values->push_back(std::move(value));
            }
            candles[i]->strategyIndicatorValues = std::move(values);
            candles[i]->strategyIndicatorCaption = note;
        }
    };
    // Each candle takes only its own bar's values: a long run is written in
    // four parts side by side.
    inParts(std::min(candles.size(), bars.size()), 4, write);
}

QString ZivChartTrace::label(const JsonObject &column)
{
    const QString kind = resultText(column.value(u"kind"));
    const QString port = resultText(column.value(u"port"));
    const JsonObject settings = resultMap(column.value(u"settings"));
    QString out = kind == u"WILLR" ? u"Williams %R"_s : kind.toUpper();
    QStringList names;
    if (kind == u"macd")
        names = {u"fast"_s, u"slow"_s, u"signal"_s};
    else if (kind == u"kdj")
        names = {u"length"_s, u"k_smoothing"_s, u"d_smoothing"_s};
    else if (kind == u"WILLR" || kind == u"cci")
        names = {u"length"_s};
    else
        names = {u"period"_s};
    QStringList parameters;
    for (const QString &name : names) {
        const JsonValue value = settings.value(name);
        if (value.isString())
            parameters.append(value.asString());
    }
    if (!parameters.isEmpty())
        out += u'(' + parameters.join(u',') + u')';
    if (kind == u"macd") {
        const int rank = macdRank(port);
        if (rank < 3)
            out += rank == 0 ? u" MACD Line"_s : rank == 1 ? u" Signal Line"_s : u" Histogram"_s;
        const JsonValue multiplier = settings.value(u"histogram_multiplier");
        out += u' ' + (settings.contains(u"histogram_multiplier") ? resultText(multiplier) : u"2.0"_s) + u"×"_s;
    } else if (port != u"value") {
        out += u'.' + port;
    }
    return out + u" · "_s + resultText(column.value(u"node"));
}

} // namespace tavrin
