/*
 * Reads and checks the account and password fields of a request body, throwing an AppRefusal on
 * bad input so that callers go on only with usable values.
 */
#include "backend/endpoints/app/app_account_fields.h"

#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/request_fields.h"

namespace tavrin {

OneTimeGrant AppAccountFields::account(const RequestFields &body, OneTimePurpose purpose)
{
    const QString account = body.requiredText(u"account");
    // A missing type counts as 0, an e-mail address.
    const qint64 type = body.integer(u"type").value_or(0);
    if (type != 0 && type != 1)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"type\" must be 0 (e-mail) or 1 (mobile)"), 200};
    return OneTimeGrant{account, type, purpose};
}

QString AppAccountFields::newPassword(const RequestFields &body, QStringView key)
{
    // Passwords are taken as typed, spaces included.
    const QString password = body.text(key).value_or(QString());
    if (password.isEmpty())
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"%1\" must be given").arg(key), 200};
    // A missing "confirmPassword" differs from any password, so it is refused as a mismatch too.
    if (body.text(u"confirmPassword") != password)
        throw AppRefusal{BackendCode::passwordMismatch, QStringLiteral("The passwords do not match"), 200};
    return password;
}

} // namespace tavrin
