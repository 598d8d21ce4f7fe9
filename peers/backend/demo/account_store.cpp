#include "backend/demo/account_store.h"

#include "backend/demo/backend_settings.h"

namespace tavrin {

AccountStore::AccountStore(const BackendSettings &settings) : workFactor_(settings.passwordWorkFactor)
{
    BackendAccount &demo = accounts_.emplace_back(BackendAccount{AccountProfile::seeded(settings), {}, {}, {}});
    setPassword(demo, settings.demoUser.password);
    demo.securityQuestion = settings.demoUser.securityQuestion;
    demo.securityAnswerHash = PasswordHash::make(settings.demoUser.securityAnswer.trimmed(), workFactor_);
    if (const std::optional<DemoUser> &second = settings.secondUser)
        create(second->username, 0, second->password).profile.mobile = second->mobile;
}

BackendAccount *AccountStore::byId(const QString &userId)
{
    return const_cast<BackendAccount *>(std::as_const(*this).byId(userId));
}

const BackendAccount *AccountStore::byId(const QString &userId) const
{
    for (const BackendAccount &account : accounts_) {
        if (account.userId() == userId)
            return closed_.contains(userId) ? nullptr : &account;
    }
    return nullptr;
}

BackendAccount *AccountStore::byAccount(const QString &account, qint64 type)
{
    return const_cast<BackendAccount *>(std::as_const(*this).byAccount(account, type));
}

const BackendAccount *AccountStore::byAccount(const QString &account, qint64 type) const
{
    if (account.isEmpty())
        return nullptr;
    for (const BackendAccount &candidate : accounts_) {
        if ((type == 1 ? candidate.profile.mobile : candidate.profile.email) == account
            && !closed_.contains(candidate.userId()))
            return &candidate;
    }
    return nullptr;
}

BackendAccount *AccountStore::bySignInName(const QString &name)
{
    BackendAccount *byEmail = byAccount(name, 0);
    return byEmail ? byEmail : byAccount(name, 1);
}

bool AccountStore::isTaken(const QString &account) const
{
    return byAccount(account, 0) || byAccount(account, 1);
}

BackendAccount &AccountStore::create(const QString &account, qint64 type, const QString &password)
{
    // Ids and numbers count on from the demo account's.
    const qint64 offset = static_cast<qint64>(accounts_.size());
    const QString userId = QString::number(demo().userId().toLongLong() + offset);
    const QString userNumber = QString::number(demo().profile.userNumber.toLongLong() + offset);
    BackendAccount &created = accounts_.emplace_back(
        BackendAccount{AccountProfile::registered(userId, userNumber, type == 1 ? QString() : account,
                                                  type == 1 ? account : QString()),
                       {}, {}, {}});
    setPassword(created, password);
    return created;
}

void AccountStore::close(const QString &userId)
{
    closed_.insert(userId);
}

void AccountStore::setPassword(BackendAccount &account, const QString &password) const
{
    account.passwordHash = PasswordHash::make(password, workFactor_);
}

bool AccountStore::passwordMatches(const BackendAccount &account, const QString &password)
{
    return PasswordHash::matches(account.passwordHash, password);
}

bool AccountStore::answerMatches(const BackendAccount &account, const QString &answer)
{
    return !account.securityQuestion.isEmpty() && PasswordHash::matches(account.securityAnswerHash, answer.trimmed());
}

} // namespace tavrin
