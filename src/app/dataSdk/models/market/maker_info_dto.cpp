#include "app/dataSdk/models/market/maker_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// A holder key that is absent or null gives no holder; any other value
// must be an object with all seven markets.
template <typename T, auto factory>
std::optional<MarketDTO<T>> readMakerHolder(const ModelReader &r, QStringView key)
{
    const std::optional<JsonObject> object = r.map(key);
    if (!object)
        return std::nullopt;
    return MarketDTO<T>::fromJson(*object, factory);
}

constexpr FieldTable kMakerInfoDTOFields{
    field(u"makerInfo", &MakerInfoDTO::makerInfo),
    field(u"dataSourceInfo", &MakerInfoDTO::dataSourceInfo),
    field(u"market", &MakerInfoDTO::market),
    field(u"marketStyle", &MakerInfoDTO::marketStyle)
        .readBy(&readMakerHolder<MarketStyleDTO, &marketObjectEntry<MarketStyleDTO>>),
    field(u"marginRateList", &MakerInfoDTO::marginRateList)
        .readBy(&readMakerHolder<QList<qint64>, &marketIntegerListEntry>),
};

} // namespace

MakerInfoDTO MakerInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<MakerInfoDTO>(kMakerInfoDTOFields, json);
}

JsonObject MakerInfoDTO::toJson() const
{
    return writeFields(kMakerInfoDTOFields, *this);
}

} // namespace tavrin
