/*
 * Keeps the bare message in the base exception and adds the prefix only in the text form.
 */
#include "app/modules/home/workbench/strategy/document/composition_type_error.h"

namespace tavrin {

CompositionTypeError::CompositionTypeError(QString message) : TavrinException(std::move(message)) {}

QString CompositionTypeError::toString() const
{
    return QStringLiteral("Type error: ") + message();
}

} // namespace tavrin
