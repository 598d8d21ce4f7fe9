#include "app/quant/backtest/cash/book/quant_cash_fills.h"

namespace tavrin {

QuantCashFills QuantCashFills::read(const JsonArray &stored, const QuantCashFills *known)
{
    if (known && known->list_ && known->json().asArray().isSharedWith(stored) && known->size() == stored.size())
        return *known;
    QuantCashFills fills;
    fills.list_ = std::make_shared<List>();
    List &list = *fills.list_;
    list.records.reserve(std::size_t(stored.size()));
    const qsizetype knownCount = known ? known->size() : 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const JsonValue &entry = stored.at(i);
        if (i < knownCount && known->at(i).isStoredAs(entry))
            list.records.push_back(known->handle(i));
        else
            list.records.push_back(std::make_shared<const QuantCashFillRecord>(entry));
    }
    list.stored = true;
    list.json = stored;
    return fills;
}

QuantCashFills QuantCashFills::appended(QuantCashFill fill) const
{
    QuantCashFills next;
    next.list_ = std::make_shared<List>();
    List &list = *next.list_;
    list.records.reserve(std::size_t(size()) + 1);
    if (list_)
        list.records.insert(list.records.end(), list_->records.begin(), list_->records.end());
    list.records.push_back(std::make_shared<const QuantCashFillRecord>(std::move(fill)));
    return next;
}

const JsonValue &QuantCashFills::json() const
{
    static const JsonValue none{JsonArray()};
    if (!list_)
        return none;
    if (list_->stored)
        return list_->json;
    std::call_once(list_->written, [list = list_.get()] {
        JsonArray stored;
        stored.reserve(qsizetype(list->records.size()));
        for (const QuantCashFillHandle &record : list->records)
            stored.append(record->json());
        list->json = std::move(stored);
    });
    return list_->json;
}

} // namespace tavrin
