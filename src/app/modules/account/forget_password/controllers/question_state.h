#pragma once

#include "app/widgets/other/rules/login_type.h"

#include <QString>

namespace tavrin {

// The account of the security-question recovery, as its form saved it.
struct QuestionState {
    LoginType type = LoginType::email;
    QString email;
    // "+", the country calling code and the national number.
    QString phone;

    // The account the lookups name: the address or the number.
    QString account() const { return type == LoginType::mobile ? phone : email; }
};

} // namespace tavrin
