#pragma once

#include "backend/demo/account_profile.h"

#include <QByteArray>
#include <QString>

namespace tavrin {

// One account the back end serves: its record (identity, bound e-mail and
// mobile, login information) and the hashes of the secrets that prove it.
// Neither the password nor the security answer is kept.
struct BackendAccount {
    AccountProfile profile;
    QByteArray passwordHash;
    QString securityQuestion; // empty: none on record
    QByteArray securityAnswerHash;

    const QString &userId() const { return profile.userId; }
    // The e-mail address when one is bound, else the mobile number.
    QString signInName() const;
};

} // namespace tavrin
