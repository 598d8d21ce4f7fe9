#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

class AccountStateReader;

// Names one account: the API base address with the stored user id,
// condensed into a namespace from which account-scoped storage keys and
// folders are formed, so that one account never reads another's data.
class AccountLocalScope {
public:
    // An empty user id is taken as none.
    AccountLocalScope(QString apiBase, std::optional<QString> userId);

    // The scope of the account stored now, read through reader (the
    // registered one when none is given). The API base is AppConfig::api(),
    // or the production value before start-up has set it.
    static AccountLocalScope current(const AccountStateReader *reader = nullptr);

    const QString &apiBase() const { return apiBase_; }
    const std::optional<QString> &userId() const { return userId_; }

    // The lower-case hexadecimal SHA-256 of the compact JSON text
    // [apiBase, userId] (userId null when none).
    const QString &accountNamespace() const { return namespace_; }
    // "account.v1." + namespace + "." + name.
    QString key(const QString &name) const;
    // The key function, for stores that prefix their own keys.
    std::function<QString(const QString &)> keyFunction() const;
    // base + "/accounts-v1/" + namespace.
    QString directory(const QString &baseDirectory) const;

    friend bool operator==(const AccountLocalScope &a, const AccountLocalScope &b)
    {
        return a.namespace_ == b.namespace_;
    }

private:
    QString apiBase_;
    std::optional<QString> userId_;
    QString namespace_;
};

} // namespace tavrin
