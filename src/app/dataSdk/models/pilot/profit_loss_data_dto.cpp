#include "app/dataSdk/models/pilot/profit_loss_data_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProfitLossDataDTOFields{
    field(u"totalProfit", &ProfitLossDataDTO::totalProfit),
    field(u"assetScale", &ProfitLossDataDTO::assetScale),
    field(u"maxProfit", &ProfitLossDataDTO::maxProfit),
    field(u"profitShareRate", &ProfitLossDataDTO::profitShareRate),
};

} // namespace

ProfitLossDataDTO ProfitLossDataDTO::fromJson(const JsonObject &json)
{
    return readFields<ProfitLossDataDTO>(kProfitLossDataDTOFields, json);
}

JsonObject ProfitLossDataDTO::toJson() const
{
    return writeFields(kProfitLossDataDTOFields, *this);
}

} // namespace tavrin
