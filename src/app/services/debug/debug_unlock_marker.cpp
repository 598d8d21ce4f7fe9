#include "app/services/debug/debug_unlock_marker.h"

#include "app/services/credentials/credential_store.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace tavrin {

namespace {

QByteArray digestOf(const QByteArray &salt, const QString &password)
{
    return QCryptographicHash::hash(salt + ':' + password.toUtf8(), QCryptographicHash::Sha256);
}

// Compares two digests of equal length without stopping at the first
// difference.
bool sameDigest(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray randomSalt()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex();
}

} // namespace

QString DebugUnlockMarker::entryName()
{
    return QStringLiteral("debug.consoleUnlock");
}

bool DebugUnlockMarker::passwordMatches(const QString &entered, const QString &password)
{
    if (password.isEmpty())
        return false;
    // Digests of both texts have one length, so the comparison takes the
    // same time whatever was entered.
    static const QByteArray domain = QByteArrayLiteral("debug-console-password");
    return sameDigest(digestOf(domain, entered), digestOf(domain, password));
}

QCoro::Task<void> DebugUnlockMarker::write(std::shared_ptr<CredentialStore> store, QString password)
{
    const QByteArray salt = randomSalt();
    co_await store->write(entryName(), QString::fromLatin1(salt + '.' + digestOf(salt, password).toHex()));
}

QCoro::Task<bool> DebugUnlockMarker::matches(std::shared_ptr<CredentialStore> store, QString password)
{
    if (!store || password.isEmpty())
        co_return false;
    std::optional<QString> marker;
    try {
        marker = co_await store->read(entryName());
    } catch (...) {
        co_return false;
    }
    if (!marker)
        co_return false;
    const QList<QByteArray> parts = marker->toLatin1().split('.');
    if (parts.size() != 2 || parts[0].isEmpty())
        co_return false;
    co_return sameDigest(QByteArray::fromHex(parts[1]), digestOf(parts[0], password));
}

QCoro::Task<void> DebugUnlockMarker::remove(std::shared_ptr<CredentialStore> store)
{
    if (!store)
        co_return;
    try {
        co_await store->remove(entryName());
    } catch (...) {
        // Without the marker nothing counts as unlocked; a stale one no
        // longer matters once the flag is false.
    }
}

} // namespace tavrin
