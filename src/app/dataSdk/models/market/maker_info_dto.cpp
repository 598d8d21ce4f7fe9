#include "app/dataSdk/models/market/maker_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

namespace {

// A holder key that is absent or null gives no holder; any other value
// must be an object with all seven markets.
template <typename T, typename Factory>
std::optional<MarketDTO<T>> readHolder(const ModelReader &r, QStringView key, Factory factory)
{
    const std::optional<JsonObject> object = r.map(key);
    if (!object)
        return std::nullopt;
    return MarketDTO<T>::fromJson(*object, factory);
}

} // namespace

MakerInfoDTO MakerInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MakerInfoDTO{
        .makerInfo = r.model<MerchantSimpleDetailDTO>(u"makerInfo"),
        .dataSourceInfo = r.model<MerchantSimpleDetailDTO>(u"dataSourceInfo"),
        .market = r.textList(u"market"),
        .marketStyle = readHolder<MarketStyleDTO>(r, u"marketStyle", &marketObjectEntry<MarketStyleDTO>),
        .marginRateList = readHolder<QList<qint64>>(r, u"marginRateList", &marketIntegerListEntry),
    };
}

JsonObject MakerInfoDTO::toJson() const
{
    ModelWriter w;
    w.model(u"makerInfo", makerInfo)
        .model(u"dataSourceInfo", dataSourceInfo)
        .textList(u"market", market)
        .model(u"marketStyle", marketStyle)
        .model(u"marginRateList", marginRateList);
    return w.object();
}

} // namespace tavrin
