#include "app/dataSdk/models/pilot/profit_loss_ratio_data_point_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProfitLossRatioDataPointDTOFields{
    field(u"date", &ProfitLossRatioDataPointDTO::date),
    field(u"profitCount", &ProfitLossRatioDataPointDTO::profitCount),
    field(u"lossCount", &ProfitLossRatioDataPointDTO::lossCount),
};

} // namespace

ProfitLossRatioDataPointDTO ProfitLossRatioDataPointDTO::fromJson(const JsonObject &json)
{
    return readFields<ProfitLossRatioDataPointDTO>(kProfitLossRatioDataPointDTOFields, json);
}

JsonObject ProfitLossRatioDataPointDTO::toJson() const
{
    return writeFields(kProfitLossRatioDataPointDTOFields, *this);
}

} // namespace tavrin
