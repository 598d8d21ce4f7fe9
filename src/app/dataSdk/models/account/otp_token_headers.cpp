#include "app/dataSdk/models/account/otp_token_headers.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOtpTokenHeadersFields{
    field(u"otp-token", &OtpTokenHeaders::otpToken),
};

} // namespace

JsonObject OtpTokenHeaders::toJson() const
{
    return writeFields(kOtpTokenHeadersFields, *this);
}

} // namespace tavrin
