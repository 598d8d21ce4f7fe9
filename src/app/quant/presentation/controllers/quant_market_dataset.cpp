#include "app/quant/presentation/controllers/quant_market_dataset.h"

namespace tavrin {

namespace {

QString dateOf(const QString &time)
{
    const qsizetype t = time.indexOf(QLatin1Char('T'));
    return t < 0 ? time : time.left(t);
}

bool heldByRun(const QString &datasetId, const JsonArray &runs)
{
    for (const JsonValue &run : runs) {
        const JsonObject record = run.toObject();
        if (record.value(u"dataset_id").toString() == datasetId && record.value(u"slot_held").toBool())
            return true;
    }
    return false;
}

} // namespace

QString QuantMarketDataset::statusText() const
{
    switch (status) {
    case Status::inUse:
        return QStringLiteral("回测引用中");
    case Status::selected:
        return QStringLiteral("已选用");
    case Status::available:
        break;
    }
    return QStringLiteral("可用");
}

QuantMarketDataset QuantMarketDataset::rowOf(const JsonObject &item, const JsonArray &runs,
                                             const std::optional<QString> &selectedId)
{
    QuantMarketDataset row;
    row.datasetId = item.value(u"dataset_id").toString();
    row.instrumentId = item.value(u"instrument").toObject().value(u"instrument_id").toString();
    const QString source = item.value(u"source").toString();
    row.source = source.startsWith(QLatin1String("Broker API")) ? QStringLiteral("Broker API") : source;
    row.timeframe = item.value(u"timeframe").toString().replace(QLatin1Char('h'), QLatin1Char('H'))
                        .replace(QLatin1Char('d'), QLatin1Char('D'));
    row.firstDate = dateOf(item.value(u"first_open").toString());
    row.lastDate = dateOf(item.value(u"last_close").toString());
    const JsonValue count = item.value(u"bar_count");
    row.barCount = count.isNumber() ? count.asNumber().toInt64().value_or(0) : 0;
    if (heldByRun(row.datasetId, runs))
        row.status = Status::inUse;
    else if (selectedId && *selectedId == row.datasetId)
        row.status = Status::selected;
    return row;
}

std::vector<QuantMarketDataset> QuantMarketDataset::rowsOf(const JsonArray &items, const JsonArray &runs,
                                                           const std::optional<QString> &selectedId)
{
    std::vector<QuantMarketDataset> rows;
    rows.reserve(std::size_t(items.size()));
    for (const JsonValue &item : items)
        rows.push_back(rowOf(item.toObject(), runs, selectedId));
    return rows;
}

} // namespace tavrin
