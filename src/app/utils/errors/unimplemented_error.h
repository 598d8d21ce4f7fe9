#pragma once

#include "app/utils/errors/exceptions.h"

namespace tavrin {

// An operation asked for a case that it does not provide.
// Text form: "UnimplementedError: <message>", or "UnimplementedError"
// without a message.
class UnimplementedError : public TavrinException {
public:
    explicit UnimplementedError(QString message = {});
    QString toString() const override;
};

} // namespace tavrin
