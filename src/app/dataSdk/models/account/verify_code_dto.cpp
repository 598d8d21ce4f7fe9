#include "app/dataSdk/models/account/verify_code_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kVerifyCodeDTOFields{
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
