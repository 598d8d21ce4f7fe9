#pragma once

#include "app/utils/errors/exceptions.h"

namespace tavrin {

// A cash-book operation or configuration that the book refuses, with a
// machine code ("INVALID_ARGUMENT", "STOPPING", "PERMISSION_DENIED",
// "UNSUPPORTED_CAPABILITY", "RESOURCE_LIMIT", "PROTECTION_INVALID") and an
// English message. Text form: "<code>: <message>". Outcomes of orders
// (insufficient cash, a bad fill price) are not failures: they are
// rejected orders.
class QuantBookFailure : public TavrinException {
public:
    QuantBookFailure(QString code, QString message);

    const QString &code() const noexcept { return code_; }
    QString toString() const override;

    [[noreturn]] static void raise(const char *code, const char *message);

private:
    QString code_;
};

} // namespace tavrin
