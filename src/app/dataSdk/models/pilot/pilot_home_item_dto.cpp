#include "app/dataSdk/models/pilot/pilot_home_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotHomeItemDTOFields{
    field(u"rank", &PilotHomeItemDTO::rank),
    field(u"userId", &PilotHomeItemDTO::userId),
    field(u"userName", &PilotHomeItemDTO::userName),
    field(u"avatarUrl", &PilotHomeItemDTO::avatarUrl),
    field(u"totalProfit", &PilotHomeItemDTO::totalProfit),
    field(u"sharingRate", &PilotHomeItemDTO::sharingRate),
    field(u"winRate", &PilotHomeItemDTO::winRate),
    field(u"value", &PilotHomeItemDTO::value),
    field(u"valueIsRate", &PilotHomeItemDTO::valueIsRate),
    field(u"tradeProfitLoss", &PilotHomeItemDTO::tradeProfitLoss),
    field(u"userAssetScale", &PilotHomeItemDTO::userAssetScale),
    field(u"followAssetScale", &PilotHomeItemDTO::followAssetScale),
};

} // namespace

PilotHomeItemDTO PilotHomeItemDTO::fromJson(const JsonObject &json)
{
    return readFields<PilotHomeItemDTO>(kPilotHomeItemDTOFields, json);
}

JsonObject PilotHomeItemDTO::toJson() const
{
    return writeFields(kPilotHomeItemDTOFields, *this);
}

} // namespace tavrin
