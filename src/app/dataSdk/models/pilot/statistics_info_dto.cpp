#include "app/dataSdk/models/pilot/statistics_info_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kStatisticsInfoDTOFields = std::tuple{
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
