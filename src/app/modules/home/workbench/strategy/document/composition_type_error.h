#pragma once

#include "app/utils/errors/exceptions.h"

namespace tavrin {

// A stored composition whose JSON has a missing key or a value of the wrong
// JSON type. It is not a FormatException: the source view reports it with
// its own sentence ("策略定义结构无效") instead of this message.
// Text form: "Type error: <message>".
class CompositionTypeError : public TavrinException {
public:
    explicit CompositionTypeError(QString message);
    QString toString() const override;
};

} // namespace tavrin
