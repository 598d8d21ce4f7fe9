#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace tavrin {

// A failure of the OS credential store. Its message names the secret and the
// cause, never the secret's value.
class CredentialStoreException : public TavrinException {
public:
    using TavrinException::TavrinException;
    QString toString() const override { return QStringLiteral("CredentialStoreException: ") + message(); }
};

// Where secrets (tokens) are kept instead of the key-value store's file.
// Operations on one store complete in the order they were started.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under name, or none when there is no such entry.
    virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
    virtual QCoro::Task<void> write(QString name, QString secret) = 0;
    // Removing an absent entry succeeds.
    virtual QCoro::Task<void> remove(QString name) = 0;
};

} // namespace tavrin
