#pragma once

#include "app/dataSdk/enums/account_type_enum.h"

#include <QList>
#include <QString>

namespace tavrin {

// How an account signs in: by e-mail address or by mobile number. The
// order is the order of the switch's segments.
enum class LoginType { email, mobile };

// Both types, in segment order.
const QList<LoginType> &loginTypes();
// The segment index of the type.
int loginTypeValue(LoginType type);
// The translation key of the segment's text.
QString loginTypeLabelKey(LoginType type);
AccountTypeEnum accountType(LoginType type);

} // namespace tavrin
