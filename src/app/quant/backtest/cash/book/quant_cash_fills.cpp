#include "app/quant/backtest/cash/book/quant_cash_fills.h"

namespace tavrin {

QuantCashFills QuantCashFills::read(const JsonArray &stored, const QuantCashFills *known)
{
    if (known && known->list_ && known->size() == stored.size() && known->json().asArray().isSharedWith(stored))
        return *known;
    QuantCashFills fills;
    fills.list_ = std::make_shared<List>();
    fills.list_->stored = true;
    fills.list_->json = stored;
    if (known)
        fills.list_->known = known->records();
    return fills;
}

qsizetype QuantCashFills::size() const noexcept
{
    if (!list_)
        return 0;
    return list_->stored ? list_->json.asArray().size() : qsizetype(list_->records.size());
}

const std::vector<QuantCashFillHandle> &QuantCashFills::records() const
{
    static const std::vector<QuantCashFillHandle> none;
    if (!list_)
        return none;
    if (!list_->stored)
        return list_->records;
    std::call_once(list_->done, [list = list_.get()] {
        const JsonArray &stored = list->json.asArray();
        list->records.reserve(std::size_t(stored.size()));
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const JsonValue &entry = stored.at(i);
            if (std::size_t(i) < list->known.size() && list->known[std::size_t(i)]->isStoredAs(entry))
                list->records.push_back(list->known[std::size_t(i)]);
            else
                list->records.push_back(std::make_shared<const QuantCashFillRecord>(entry));
        }
        list->known = {};
    });
    return list_->records;
}

QuantCashFills QuantCashFills::appended(QuantCashFill fill) const
{
    QuantCashFills next;
    next.list_ = std::make_shared<List>();
    List &list = *next.list_;
    const std::vector<QuantCashFillHandle> &before = records();
    list.records.reserve(before.size() + 1);
    list.records.insert(list.records.end(), before.begin(), before.end());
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
    std::call_once(list_->done, [list = list_.get()] {
        JsonArray stored;
        stored.reserve(qsizetype(list->records.size()));
        for (const QuantCashFillHandle &record : list->records)
            stored.append(record->json());
        list->json = std::move(stored);
    });
    return list_->json;
}

} // namespace tavrin
