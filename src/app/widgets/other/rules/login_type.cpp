/*
 * Maps a login type to its segment index, label key and account type.
 */
#include "app/widgets/other/rules/login_type.h"

namespace tavrin {

const QList<LoginType> &loginTypes()
{
    static const QList<LoginType> types{LoginType::email, LoginType::mobile};
    return types;
}

// Must agree with the order in loginTypes(): email is at 0, mobile at 1.
int loginTypeValue(LoginType type) { return type == LoginType::email ? 0 : 1; }

QString loginTypeLabelKey(LoginType type)
{
    return type == LoginType::email ? QStringLiteral("login_loginPage_email") : QStringLiteral("login_loginPage_phone");
}

AccountTypeEnum accountType(LoginType type)
{
    return type == LoginType::email ? AccountTypeEnum::email : AccountTypeEnum::mobile;
}

} // namespace tavrin
