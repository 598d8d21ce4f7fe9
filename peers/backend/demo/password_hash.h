#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Secrets the back end must check but never keep (passwords, answers to
// security questions) are kept as Argon2id hashes: each with its own random
// salt and its work factor written into the hash text, so a hash made with
// one factor still verifies after the setting changes.
class PasswordHash {
public:
    // How hard one hash is to compute: passes over the memory, and bytes.
    struct WorkFactor {
        quint64 opsLimit = 0;
        quint64 memLimitBytes = 0;

        // The least the algorithm allows: for tests, which hash a lot.
        static WorkFactor cheapest();
        // The recommended factor for an interactive sign-in.
        static WorkFactor interactive();
    };

    // A fresh hash of the secret's UTF-8 bytes; throws std::runtime_error
    // when the factor is out of range or the memory cannot be had.
    static QByteArray make(const QString &secret, WorkFactor factor);
    // Whether the secret is the one the hash was made of; false for an
    // empty or malformed hash.
    static bool matches(const QByteArray &hash, const QString &secret);
};

} // namespace tavrin
