#include "app/dataSdk/models/rewards/money_vo.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kMoneyVOFields = std::tuple{
    field(u"amount", &MoneyVO::amount),
    field(u"coinType", &MoneyVO::coinType),
};

} // namespace

JsonObject MoneyVO::toJson() const
{
    return writeFields(kMoneyVOFields, *this);
}

} // namespace tavrin
