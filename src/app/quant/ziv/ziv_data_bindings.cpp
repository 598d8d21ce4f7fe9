#include "app/quant/ziv/ziv_data_bindings.h"

#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// A decimal text of nanoseconds as a number; false for anything else.
bool boundNs(const JsonValue &value, qint64 &out)
{
    bool ok = false;
    out = value.toString().toLongLong(&ok);
    return value.isString() && ok;
}

} // namespace

std::vector<ZivBoundStream> zivBoundStreams(const JsonObject &request)
{
    const JsonObject context = request.value(u"strategy").toObject().value(u"context").toObject();
    const QString symbol = context.value(u"symbol").toString().trimmed();
    const QString timeframe = context.value(u"timeframe").toString();
    // A search's streams are its training datasets where no backtest one
    // is named.
    const bool search = request.value(u"format") == JsonValue(u"desk.strategy-optimization-request"_s);
    const auto datasetOf = [search](const JsonObject &holder) {
        const QString dataset = holder.value(u"dataset").toString();
        return dataset.isEmpty() && search ? holder.value(u"trainingDataset").toString() : dataset;
    };
    const QString dataset = datasetOf(context);
    std::vector<ZivBoundStream> streams;
    for (const JsonValue &entry : request.value(u"dataBindings").toArray()) {
        const JsonObject binding = entry.toObject();
        if (binding.value(u"alignment") == JsonValue(u"quote"_s))
            continue;
        ZivBoundStream stream{{}, datasetOf(binding), binding.value(u"symbol").toString().trimmed(),
                              binding.value(u"timeframe").toString()};
        if (stream.symbol.isEmpty())
            stream.symbol = symbol;
        if (stream.timeframe.isEmpty())
            stream.timeframe = timeframe;
        const bool main = stream.symbol == symbol && stream.timeframe == timeframe
                          && (stream.dataset.isEmpty() || stream.dataset == dataset);
        if (main || stream.dataset.isEmpty())
            continue;
        const bool known = std::any_of(streams.begin(), streams.end(),
                                       [&](const ZivBoundStream &other) { return other.dataset == stream.dataset; });
        if (known)
            continue;
        stream.id = u"data."_s + QString::number(streams.size() + 1);
        streams.push_back(std::move(stream));
    }
    return streams;
}

QString zivBoundFrozenId(const QString &mainFrozenId, qsizetype index)
{
    return mainFrozenId + u'0' + QString::number(index + 1);
}

void zivRequireCoverage(const ZivBoundStream &binding, const JsonObject &stream, const JsonObject &mainStream)
{
    qint64 start = 0;
    qint64 end = 0;
    qint64 mainStart = 0;
    qint64 mainEnd = 0;
    const bool covered = boundNs(stream.value(u"start_ns"), start) && boundNs(stream.value(u"end_ns"), end)
                         && (!boundNs(mainStream.value(u"start_ns"), mainStart)
                             || !boundNs(mainStream.value(u"end_ns"), mainEnd) || (end > mainStart && start < mainEnd));
    if (!covered)
        throw StateError(u"数据源 "_s + binding.symbol + u" / "_s + binding.timeframe + u" 的数据集未覆盖回测区间"_s);
}

} // namespace tavrin
