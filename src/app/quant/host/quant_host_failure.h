#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

namespace tavrin {

// A refusal of the local quant host, with a machine code
// ("INVALID_ARGUMENT", "RESOURCE_LIMIT", "RESOURCE_CLEANUP_PENDING",
// "STOPPING") beside the message. Text form: "QuantHostFailure(<code>):
// <message>".
class QuantHostFailure : public TavrinException {
public:
    QuantHostFailure(QString code, QString message);

    const QString &code() const noexcept { return code_; }
    QString toString() const override;

private:
    QString code_;
};

} // namespace tavrin
