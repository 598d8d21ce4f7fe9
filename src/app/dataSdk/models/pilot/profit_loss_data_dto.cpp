#include "app/dataSdk/models/pilot/profit_loss_data_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kProfitLossDataDTOFields = std::tuple{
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
