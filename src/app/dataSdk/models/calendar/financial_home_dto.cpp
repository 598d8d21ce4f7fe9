#include "app/dataSdk/models/calendar/financial_home_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kFinancialHomeDTOFields = std::tuple{
    field(u"financial", &FinancialHomeDTO::financial),
    field(u"economic", &FinancialHomeDTO::economic),
};

} // namespace

FinancialHomeDTO FinancialHomeDTO::fromJson(const JsonObject &json)
{
    return readFields<FinancialHomeDTO>(kFinancialHomeDTOFields, json);
}

JsonObject FinancialHomeDTO::toJson() const
{
    return writeFields(kFinancialHomeDTOFields, *this);
}

} // namespace tavrin
