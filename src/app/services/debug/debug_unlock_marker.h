#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

namespace tavrin {

class CredentialStore;

// The proof that the debug console was unlocked with the password in force.
// "debug.isLogin" lives in the key-value store, a file anybody can edit, so
// an unlock counts only together with this marker in the OS credential
// store: a random salt and the SHA-256 of salt and password. A changed or
// removed password no longer matches the marker, which locks the console.
class DebugUnlockMarker {
public:
    // The credential store's entry name.
    static QString entryName();

    // Whether the entered text is the configured password, in time that does
    // not depend on where the two differ. An empty configured password
    // matches nothing.
    static bool passwordMatches(const QString &entered, const QString &password);

    // Writes a fresh marker for the password. Fails when the store does.
    static QCoro::Task<void> write(std::shared_ptr<CredentialStore> store, QString password);
    // Whether a marker for this password is stored; false on any failure.
    static QCoro::Task<bool> matches(std::shared_ptr<CredentialStore> store, QString password);
    // Removes the marker; failures are ignored (the flag is false anyway).
    static QCoro::Task<void> remove(std::shared_ptr<CredentialStore> store);

    DebugUnlockMarker() = delete;
};

} // namespace tavrin
