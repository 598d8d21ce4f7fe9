/*
 * Keeps secrets in a hash and checks the failure switch before touching it, so a failing operation
 * leaves the entries unchanged.
 */
#include "app/services/credentials/memory_credential_store.h"

namespace tavrin {

void MemoryCredentialStore::failIfAsked(const QString &name) const
{
    if (failing_)
        throw CredentialStoreException(QStringLiteral("no credential store available for \"%1\"").arg(name));
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString name)
{
    failIfAsked(name);
    const auto found = entries_.constFind(name);
    if (found == entries_.constEnd())
        co_return std::nullopt;
    co_return *found;
}

QCoro::Task<void> MemoryCredentialStore::write(QString name, QString secret)
{
    // Thrown inside the coroutine, so the caller meets the exception when awaiting the task.
    failIfAsked(name);
    entries_.insert(name, secret);
    // Nothing is awaited here; this statement is what makes the function a coroutine.
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::remove(QString name)
{
    failIfAsked(name);
    entries_.remove(name);
    co_return;
}

} // namespace tavrin
