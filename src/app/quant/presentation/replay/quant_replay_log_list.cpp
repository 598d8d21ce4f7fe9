#include "app/quant/presentation/replay/quant_replay_log_list.h"

#include "app/quant/presentation/replay/replay_json_text.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

QuantReplayLogList::QuantReplayLogList(std::vector<QuantReplayLog> entries)
{
    auto rows = std::make_shared<std::vector<Row>>();
    rows->reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        rows->push_back(Row{entries[i].barIndex, entries[i].sequence, -1 - int(i)});
    formed_ = std::make_shared<const std::vector<QuantReplayLog>>(std::move(entries));
    end_ = qsizetype(rows->size());
    rows_ = std::move(rows);
}

QuantReplayLog QuantReplayLogList::at(qsizetype index) const
{
    const Row &entry = row(index);
    if (entry.ref < 0)
        return (*formed_)[size_t(-1 - entry.ref)];
    // A bar entry: its record was checked when the log was built.
    static const JsonObject noBar;
    const JsonObject &stamped = bars_->bars.at(entry.ref).asObject();
    const JsonValue *barValue = stamped.find(u"bar");
    const JsonObject &bar = barValue && barValue->isObject() ? barValue->asObject() : noBar;
    const JsonValue *close = bar.find(u"close");
    const JsonValue *warmup = bar.find(u"is_warmup");
    const JsonValue *closeTime = bar.find(u"close_time");
    QString message;
    message.reserve(bars_->instrument.size() + 40);
    message += bars_->instrument;
    message += u" · 收盘 ";
    if (close)
        message += close->isString() ? close->asString() : replayJsonText(*close);
    message += u" · 第 ";
    message += QString::number(entry.barIndex);
    message += u" 根";
    if (warmup && warmup->isBool() && warmup->asBool())
        message += u" · 预热";
    const int eventSeq = (entry.sequence - 2) / 3;
    return QuantReplayLog{u"bar:"_s + QString::number(eventSeq), quantReplayLogTime(closeTime ? *closeTime : JsonValue()),
                          u"K线推进"_s, std::move(message), entry.barIndex, entry.sequence,
                          QuantReplayLogCategory::runtime, false};
}

QuantReplayLogList QuantReplayLogList::first(qsizetype count) const
{
    QuantReplayLogList out = *this;
    out.end_ = begin_ + std::clamp<qsizetype>(count, 0, this->count());
    return out;
}

QuantReplayLogList QuantReplayLogList::after(const std::vector<QuantReplayLog> &leading) const
{
    if (leading.empty())
        return *this;
    auto formed = std::make_shared<std::vector<QuantReplayLog>>(leading);
    const int shift = int(leading.size());
    auto rows = std::make_shared<std::vector<Row>>();
    rows->reserve(leading.size() + size());
    for (int i = 0; i < shift; ++i)
        rows->push_back(Row{leading[size_t(i)].barIndex, leading[size_t(i)].sequence, -1 - i});
    for (qsizetype i = 0; i < count(); ++i) {
        Row entry = row(i);
        if (entry.ref < 0) {
            formed->push_back((*formed_)[size_t(-1 - entry.ref)]);
            entry.ref = -int(formed->size());
        }
        rows->push_back(entry);
    }
    QuantReplayLogList out;
    out.bars_ = bars_;
    out.formed_ = std::move(formed);
    out.end_ = qsizetype(rows->size());
    out.rows_ = std::move(rows);
    return out;
}

QuantReplayLogList QuantReplayLogList::upToBar(int barIndex) const
{
    auto rows = std::make_shared<std::vector<Row>>();
    for (qsizetype i = 0; i < count(); ++i)
        if (row(i).barIndex <= barIndex)
            rows->push_back(row(i));
    QuantReplayLogList out;
    out.bars_ = bars_;
    out.formed_ = formed_;
    out.end_ = qsizetype(rows->size());
    out.rows_ = std::move(rows);
    return out;
}

std::vector<QuantReplayLog> QuantReplayLogList::toVector() const
{
    std::vector<QuantReplayLog> out;
    out.reserve(size());
    for (qsizetype i = 0; i < count(); ++i)
        out.push_back(at(i));
    return out;
}

} // namespace tavrin
