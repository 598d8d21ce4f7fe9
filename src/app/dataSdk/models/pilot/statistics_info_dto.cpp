#include "app/dataSdk/models/pilot/statistics_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kStatisticsInfoDTOFields{
    field(u"totalProfit", &StatisticsInfoDTO::totalProfit),
    field(u"roi", &StatisticsInfoDTO::roi),
    field(u"copiers", &StatisticsInfoDTO::copiers),
    field(u"followAssetScale", &StatisticsInfoDTO::followAssetScale),
    field(u"winRatio", &StatisticsInfoDTO::winRatio),
    field(u"lossRatio", &StatisticsInfoDTO::lossRatio),
};

} // namespace

StatisticsInfoDTO StatisticsInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<StatisticsInfoDTO>(kStatisticsInfoDTOFields, json);
}

JsonObject StatisticsInfoDTO::toJson() const
{
    return writeFields(kStatisticsInfoDTOFields, *this);
}

} // namespace tavrin
