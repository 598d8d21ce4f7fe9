/*
 * Splits the record's order events into objects and gives their members display labels. Splitting
 * checks just that each entry is a map; a member is read when its label is asked for, so a bad
 * status throws then. Codes without a label are shown as written, so a new code needs no change
 * here to appear.
 */
#include "app/quant/presentation/replay/quant_replay_order_event.h"

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

QString QuantReplayOrderEvent::kindLabel() const
{
    const QString kind = replayJsonText(data_.value(u"kind"));
    if (kind == u"market")
        return u"市价"_s;
    if (kind == u"limit")
        return u"限价"_s;
    if (kind == u"stop")
        return u"止损"_s;
    return kind;
}

QString QuantReplayOrderEvent::statusLabel() const
{
    const JsonValue status = data_.value(u"status");
    // Kind and reason are turned into text whatever they are, but a status must be text already.
    // `quantReplayLogs` tests this before it asks for the label.
    if (!status.isString())
        throw StateError(u"order event status must be text"_s);
    static const std::pair<QStringView, QStringView> labels[] = {
        {u"accepted", u"已提交"}, {u"filled", u"已成交"},  {u"rejected", u"已拒绝"},
        {u"cancelled", u"已撤销"}, {u"ended", u"已结束"},
    };
    // The comparison is exact, so "Filled" would not match and would be shown as it is.
    for (const auto &[code, label] : labels)
        if (status.asString() == code)
            return label.toString();
    return status.asString();
}

std::optional<QString> QuantReplayOrderEvent::reason() const
{
    const JsonValue value = data_.value(u"reason");
    if (value.isNull())
        return std::nullopt;
    const QString code = replayJsonText(value);
    // A fill's own code adds nothing to its status, so no reason is appended to the message.
    if (code.isEmpty() || code == u"FILLED")
        return std::nullopt;
    static const std::pair<QStringView, QStringView> labels[] = {
        {u"END_OF_DATA", u"行情结束"},
        {u"USER_STOP", u"用户停止"},
        {u"FAILED", u"运行失败"},
        {u"INVALID_FILL_PRICE", u"成交价格无效"},
        {u"RESOURCE_LIMIT", u"资源限制"},
        {u"PROTECTION_INVALID", u"保护订单配置无效"},
        {u"INSUFFICIENT_CASH", u"资金不足"},
        {u"INSUFFICIENT_POSITION", u"持仓不足"},
        {u"USER_CANCEL", u"主动撤单"},
    };
    for (const auto &[reasonCode, label] : labels)
        if (code == reasonCode)
            return label.toString();
    return code;
}

QString QuantReplayOrderEvent::timeLabel() const
{
    const JsonValue time = data_.value(u"time");
    return time.isNull() ? u"时间未提供"_s : quantReplayLogTime(time);
}

std::vector<QuantReplayOrderEvent> quantReplayOrderEvents(const JsonObject &record)
{
    const JsonValue events = record.value(u"replay").toObject().value(u"order_events");
    std::vector<QuantReplayOrderEvent> out;
    // A missing or null list means a run without orders and is no error.
    if (events.isNull())
        return out;
    if (!events.isArray())
        throw FormatException(u"Replay order events must be a list"_s);
    out.reserve(size_t(events.asArray().size()));
    for (const JsonValue &event : events.asArray()) {
        if (!event.isObject())
            throw FormatException(u"Replay order event must be a map"_s);
        out.emplace_back(event.asObject());
    }
    return out;
}

} // namespace tavrin
