/*
 * Reduces three state members to enums, a flag and texts, and compares two such readings member by
 * member.
 */
#include "app/quant/backtest/cash/book/quant_cash_state_status.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"

namespace tavrin {

void QuantCashStateStatus::read(int field, const JsonValue &value)
{
    using F = QuantCashStateFields;
    using W = QuantCashWords;
    switch (field) {
    case F::format:
        format = QuantCashJson::text(&value);
        protection = quantCashSameText(format, W::protectionFormat);
        break;
    case F::closed:
        // isBool() is asked first, so a missing member, which arrives as null, or a number becomes
        // noFlag rather than open.
        closed = !value.isBool() ? Closed::noFlag : value.asBool() ? Closed::closed : Closed::open;
        break;
    case F::finishReason:
        // Null gives none and a string isFinishReason() accepts gives reason, while a refused
        // string or a number such as 5 gives other.
        finish = value.isNull()                                            ? Finish::none
                 : value.isString() && W::isFinishReason(value.asString()) ? Finish::reason
                                                                           : Finish::other;
        finishReason = QuantCashJson::text(&value);
        break;
    default:
        break;
    }
}

bool QuantCashStateStatus::sameMember(int field, const QuantCashStateStatus &other) const noexcept
{
    using F = QuantCashStateFields;
    switch (field) {
    case F::format:
        return quantCashSameText(format, other.format);
    case F::closed:
        return closed == other.closed;
    case F::finishReason:
        // The text alone can't settle this, as null and an empty string both read as empty text,
        // so the kind is compared too.
        return finish == other.finish && quantCashSameText(finishReason, other.finishReason);
    default:
        return false;
    }
}

} // namespace tavrin
