/*
 * Turns log categories and record times into display text and joins them into a single line for an
 * entry. Times go through microseconds and back, so differently written inputs come out in one UTC
 * form.
 */
#include "app/quant/presentation/replay/quant_replay_log.h"

#include "app/quant/presentation/replay/replay_instant.h"
#include "app/utils/errors/exceptions.h"

#include "app/quant/contracts/quant_timestamp.h"

namespace tavrin {

using namespace Qt::StringLiterals;

QString quantReplayLogCategoryLabel(QuantReplayLogCategory category)
{
    switch (category) {
    case QuantReplayLogCategory::runtime: return u"运行信息"_s;
    case QuantReplayLogCategory::order: return u"订单事件"_s;
    case QuantReplayLogCategory::position: return u"持仓事件"_s;
    }
    return {};
}

QString QuantReplayLog::text() const
{
    return time + u" ["_s + quantReplayLogCategoryLabel(category) + u"] "_s + title + u' ' + message;
}

QString quantReplayLogTime(const JsonValue &value)
{
    if (value.isNull())
        return u"--:--:--"_s;
    // A value that is not a string is taken as its compact JSON, so the exception can quote it.
    const QString text = value.isString() ? value.asString() : QString::fromUtf8(Json::compact(value));
    const std::optional<qint64> micros = replayInstantMicros(text);
    char16_t written[19];
    if (!micros || !QuantTimestamp::writeUtcSeconds(*micros, written))
        throw FormatException(u"Invalid date format: "_s + text);
    // The length is passed explicitly, as the buffer has room for exactly the 19 characters and no
    // terminator. Index 10 is the separator between date and time.
    QString out = QString::fromUtf16(written, 19);
    out[10] = u' ';
    return out;
}

} // namespace tavrin
