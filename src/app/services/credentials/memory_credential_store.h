#pragma once

#include "app/services/credentials/credential_store.h"

#include <QHash>

namespace tavrin {

// A credential store that keeps its secrets in this process only (tests).
// Operations complete at once; setFailing makes every later one fail, as a
// system without a secret service does.
class MemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<void> write(QString name, QString secret) override;
    QCoro::Task<void> remove(QString name) override;

    void setFailing(bool failing) { failing_ = failing; }
    const QHash<QString, QString> &entries() const { return entries_; }

private:
    void failIfAsked(const QString &name) const;

    QHash<QString, QString> entries_;
    bool failing_ = false;
};

} // namespace tavrin
