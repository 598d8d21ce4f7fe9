/*
 * Turns a position's protection levels and their progress state into the stored JSON object and
 * back. A record built from live values writes its JSON once in the constructor, while read keeps
 * the object it was given and decodes state and levels from it. Both directions share one
 * state-to-text function, so the texts written are the texts recognised.
 */
#include "app/quant/presentation/live/quant_live_protection_record.h"

#include "app/quant/presentation/live/quant_live_record_checks.h"

namespace tavrin {

namespace {

// Has to list each enum value: a state left out could still be written but would be refused when
// read back.
constexpr QuantLiveProtectionState kStates[] = {
    QuantLiveProtectionState::quoted,   QuantLiveProtectionState::prepared, QuantLiveProtectionState::accepted,
    QuantLiveProtectionState::unknown,  QuantLiveProtectionState::rejected, QuantLiveProtectionState::confirmed,
};

JsonValue levelText(const std::optional<Decimal> &level)
{
    return level ? JsonValue(level->toString()) : JsonValue(nullptr);
}

} // namespace

QString quantLiveProtectionStateText(QuantLiveProtectionState state)
{
    switch (state) {
    case QuantLiveProtectionState::prepared:
        return QStringLiteral("prepared");
    case QuantLiveProtectionState::accepted:
        return QStringLiteral("accepted");
    case QuantLiveProtectionState::unknown:
        return QStringLiteral("unknown");
    case QuantLiveProtectionState::rejected:
        return QStringLiteral("rejected");
    case QuantLiveProtectionState::confirmed:
        return QStringLiteral("confirmed");
    case QuantLiveProtectionState::quoted:
        break;
    }
    return QStringLiteral("quoted");
}

std::optional<QuantLiveProtectionState> quantLiveProtectionStateOf(QStringView text)
{
    // The comparison is exact and case-sensitive, so "accepted" matches while "Accepted" gives
    // none.
    for (const QuantLiveProtectionState state : kStates) {
        if (text == quantLiveProtectionStateText(state))
            return state;
    }
    return std::nullopt;
}

// stored_ is declared before levels_, so the level texts are taken before levels is moved from;
// swapping the two members would write emptied values.
QuantLiveProtectionRecord::QuantLiveProtectionRecord(QuantLiveLevels levels, QuantLiveProtectionState state)
    : stored_{{QStringLiteral("stop"), levelText(levels.stop)},
              {QStringLiteral("take"), levelText(levels.take)},
              {QStringLiteral("state"), quantLiveProtectionStateText(state)}},
      levels_(std::move(levels)), state_(state)
{
}

std::optional<QuantLiveProtectionRecord> QuantLiveProtectionRecord::read(const JsonValue &value)
{
    if (value.isNull())
        return std::nullopt;
    using namespace QuantLiveRecord;
    const QString badState = QStringLiteral("服务端保护恢复状态无效");
    QuantLiveProtectionRecord record;
    record.stored_ = objectOr(value, badState);
    const JsonValue *state = record.stored_.find(u"state");
    const std::optional<QuantLiveProtectionState> known =
        state && state->isString() ? quantLiveProtectionStateOf(state->asString()) : std::nullopt;
    if (!known)
        fail(badState);
    record.state_ = *known;
    const auto level = [&](QStringView key) -> std::optional<Decimal> {
        const JsonValue *price = record.stored_.find(key);
        // A missing key and a null both mean no level, whereas a stored 0 or -1 reaches the sign
        // check and throws.
        if (!price || price->isNull())
            return std::nullopt;
        const std::optional<Decimal> decimal = decimalOf(price);
        if (!decimal || decimal->sign() <= 0)
            fail(QStringLiteral("服务端保护恢复价格无效"));
        return decimal;
    };
    record.levels_.stop = level(u"stop");
    record.levels_.take = level(u"take");
    return record;
}

} // namespace tavrin
