#pragma once

#include "app/services/credentials/credential_store.h"

namespace tavrin {

// The OS credential store through qtkeychain (Secret Service or KWallet on
// Linux, the Keychain on macOS, the Credential Manager on Windows), under
// one service name. It never falls back to a plain file: where no secret
// service runs, every operation fails with CredentialStoreException.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = defaultServiceName());

    static QString defaultServiceName() { return QStringLiteral("tavrin-trader"); }
    const QString &service() const { return service_; }

    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<void> write(QString name, QString secret) override;
    QCoro::Task<void> remove(QString name) override;

private:
    QString service_;
};

} // namespace tavrin
