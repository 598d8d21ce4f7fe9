#include "app/dataSdk/models/calendar/financial_home_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFinancialHomeDTOFields{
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
