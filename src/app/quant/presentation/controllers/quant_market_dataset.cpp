/*
 * Makes table rows from the JSON items of a dataset listing. rowsOf() hands each item to rowOf()
 * with the same runs and selection; rowOf() collects the members it needs, shortens them for
 * display and then chooses the status. A missing member gives empty text or a zero count, not an
 * error.
 */
#include "app/quant/presentation/controllers/quant_market_dataset.h"

namespace tavrin {

namespace {

QString dateOf(const QString &time)
{
    const qsizetype t = time.indexOf(QLatin1Char('T'));
    // "2024-01-02T03:04:05Z" gives "2024-01-02"; a text without a T is returned whole.
    return t < 0 ? time : time.left(t);
}

bool heldByRun(const QString &datasetId, const JsonArray &runs)
{
    for (const JsonValue &run : runs) {
        const JsonObject record = run.toObject();
        // Both must hold in the same record: a run that names the dataset but no longer holds its
        // slot does not count.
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
    // One pass over the item's members (a rebuild makes a thousand rows),
    // the first member of a key counting, as a look-up by key would.
    enum Field { datasetId, instrument, source, timeframe, firstOpen, lastClose, barCount, fieldCount };
    // The order must match Field, whose enumerators index both keys and values; a new field needs
    // its key at the same position.
    static const QStringView keys[fieldCount] = {u"dataset_id", u"instrument", u"source",   u"timeframe",
                                                 u"first_open", u"last_close", u"bar_count"};
    // These point into item and stay null for keys it does not have.
    const JsonValue *values[fieldCount] = {};
    for (const JsonMember &member : item) {
        for (int field = 0; field < fieldCount; ++field) {
            // A filled slot is passed over, which is what lets the first of two equal keys win.
            if (values[field] == nullptr && member.key == keys[field]) {
                values[field] = &member.value;
                break;
            }
        }
    }
    const auto text = [&values](Field field) { return values[field] ? values[field]->toString() : QString(); };

    QuantMarketDataset row;
    row.datasetId = text(datasetId);
    if (values[instrument] && values[instrument]->isObject()) {
        const JsonValue *id = values[instrument]->asObject().find(u"instrument_id");
        row.instrumentId = id ? id->toString() : QString();
    }
    const QString sourceText = text(source);
    // Whatever follows "Broker API" at the start is cut off for display; other sources are kept in
    // full.
    row.source = sourceText.startsWith(QLatin1String("Broker API")) ? QStringLiteral("Broker API") : sourceText;
    // "4h" is shown as "4H" and "1d" as "1D", while "15m" stays as it is.
    row.timeframe = text(timeframe).replace(QLatin1Char('h'), QLatin1Char('H')).replace(QLatin1Char('d'), QLatin1Char('D'));
    row.firstDate = dateOf(text(firstOpen));
    row.lastDate = dateOf(text(lastClose));
    const JsonValue *count = values[barCount];
    // A count that is no number, or that does not convert to a 64-bit integer, becomes 0.
    row.barCount = count && count->isNumber() ? count->asNumber().toInt64().value_or(0) : 0;
    // Tested before the selection, so a dataset that is both selected and held shows as in use and
    // deleteSelectedEnabled() does not count it. When neither applies, the row keeps its default
    // status.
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
