/*
 * Maps one merchant's details to and from JSON, with one field table serving both directions.
 */
#include "app/dataSdk/models/market/merchant_simple_detail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Each row ties a JSON key to its member; changing a key's spelling here changes what is read and
// what is sent back, webSide included.
constexpr FieldTable kMerchantSimpleDetailDTOFields{
    field(u"id", &MerchantSimpleDetailDTO::id),
    field(u"userNumber", &MerchantSimpleDetailDTO::userNumber),
    field(u"type", &MerchantSimpleDetailDTO::type),
    field(u"shortName", &MerchantSimpleDetailDTO::shortName),
    field(u"logo", &MerchantSimpleDetailDTO::logo),
    field(u"webSide", &MerchantSimpleDetailDTO::webSide),
};

} // namespace

MerchantSimpleDetailDTO MerchantSimpleDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<MerchantSimpleDetailDTO>(kMerchantSimpleDetailDTOFields, json);
}

JsonObject MerchantSimpleDetailDTO::toJson() const
{
    return writeFields(kMerchantSimpleDetailDTOFields, *this);
}

} // namespace tavrin
