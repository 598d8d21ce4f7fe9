#pragma once

#include "backend/demo/backend_account.h"
#include "backend/demo/password_hash.h"

#include <QSet>
#include <QString>

#include <deque>

namespace tavrin {

struct BackendSettings;

// Every account the back end knows: the demo account first, then each one
// registered while it runs, with ids counting on from the demo's. An
// account is found by its id or by its e-mail address or mobile number
// ("+8613800000001"); no two accounts share either. Accounts are never
// moved, so a reference to one stays good while the store lives. A closed
// account is found by nothing any more (no sign-in, no code, no lookup by
// id), and its e-mail address and mobile number are free again.
class AccountStore {
public:
    // The demo account of the settings, its password and security answer
    // hashed with the settings' work factor.
    explicit AccountStore(const BackendSettings &settings);
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    BackendAccount &demo() { return accounts_.front(); }

    BackendAccount *byId(const QString &userId);
    const BackendAccount *byId(const QString &userId) const;
    // By e-mail (type 0) or mobile number (type 1).
    BackendAccount *byAccount(const QString &account, qint64 type);
    const BackendAccount *byAccount(const QString &account, qint64 type) const;
    // By either: the username of a sign-in.
    BackendAccount *bySignInName(const QString &name);
    // Some account is bound to this e-mail address or mobile number.
    bool isTaken(const QString &account) const;

    // A new account bound to the e-mail (type 0) or mobile number (type 1)
    // given, which must not be taken, with its own id.
    BackendAccount &create(const QString &account, qint64 type, const QString &password);

    // Closes the account for good.
    void close(const QString &userId);

    void setPassword(BackendAccount &account, const QString &password) const;
    static bool passwordMatches(const BackendAccount &account, const QString &password);
    // Answers are compared without their surrounding blanks; an account
    // without a question matches no answer.
    static bool answerMatches(const BackendAccount &account, const QString &answer);

private:
    PasswordHash::WorkFactor workFactor_;
    std::deque<BackendAccount> accounts_;
    QSet<QString> closed_;
};

} // namespace tavrin
