#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

namespace tavrin {

// A marketplace operation that did not complete: a machine-readable code
// (one of the client's own below, or the code part of the service's "msg")
// and the Chinese message shown to the user. Its text form is the message.
class MarketplaceRequestFailure : public TavrinException {
public:
    MarketplaceRequestFailure(QString code, QString message);

    const QString &code() const noexcept { return code_; }
    QString toString() const override { return message(); }

    static MarketplaceRequestFailure accountChanged();
    static MarketplaceRequestFailure identityMismatch();
    static MarketplaceRequestFailure loginRequired();
    static MarketplaceRequestFailure responseTooLarge();
    static MarketplaceRequestFailure invalidResponse();
    static MarketplaceRequestFailure invalidPackage();
    static MarketplaceRequestFailure packageIntegrity();
    // A refusal of the service: the code from its "msg", the message by
    // the HTTP status alone.
    static MarketplaceRequestFailure refused(int status, QString code);

private:
    QString code_;
};

} // namespace tavrin
