#include "app/dataSdk/models/account/otp_token_headers.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OtpTokenHeaders::toJson() const
{
    ModelWriter w;
    w.text(u"otp-token", otpToken);
    return w.object();
}

} // namespace tavrin
