#include "app/dataSdk/models/account/verify_code_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kVerifyCodeDTOFields = std::tuple{
    field(u"account", &VerifyCodeDTO::account),
    field(u"type", &VerifyCodeDTO::type),
    field(u"code", &VerifyCodeDTO::code),
};

} // namespace

JsonObject VerifyCodeDTO::toJson() const
{
    return writeFields(kVerifyCodeDTOFields, *this);
}

} // namespace tavrin
