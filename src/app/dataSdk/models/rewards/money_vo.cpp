#include "app/dataSdk/models/rewards/money_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMoneyVOFields{
    field(u"amount", &MoneyVO::amount),
    field(u"coinType", &MoneyVO::coinType),
};

} // namespace

JsonObject MoneyVO::toJson() const
{
    return writeFields(kMoneyVOFields, *this);
}

} // namespace tavrin
