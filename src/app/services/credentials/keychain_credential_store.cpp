#include "app/services/credentials/keychain_credential_store.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace tavrin {

namespace {

// qtkeychain queues its jobs and runs them one at a time, which keeps the
// operations of this store in the order they were started. The job is
// awaited through its finished signal and deleted afterwards; its settings
// are copied in, so the store object may go away meanwhile.
template <typename JobType>
QCoro::Task<std::unique_ptr<JobType>> runJob(std::unique_ptr<JobType> job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return job;
}

[[noreturn]] void fail(const char *operation, const QString &name, const QKeychain::Job &job)
{
    throw CredentialStoreException(QStringLiteral("cannot %1 \"%2\" in the OS credential store: %3")
                                       .arg(QLatin1String(operation), name, job.errorString()));
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : service_(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString name)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(name);
    job = co_await runJob(std::move(job));
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", name, *job);
    co_return job->textData();
}

QCoro::Task<void> KeychainCredentialStore::write(QString name, QString secret)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(name);
    job->setTextData(secret);
    job = co_await runJob(std::move(job));
    if (job->error() != QKeychain::NoError)
        fail("write", name, *job);
}

QCoro::Task<void> KeychainCredentialStore::remove(QString name)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
    job->setKey(name);
    job = co_await runJob(std::move(job));
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", name, *job);
}

} // namespace tavrin
