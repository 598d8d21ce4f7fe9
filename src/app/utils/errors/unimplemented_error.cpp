#include "app/utils/errors/unimplemented_error.h"

namespace tavrin {

UnimplementedError::UnimplementedError(QString message) : TavrinException(std::move(message)) {}

QString UnimplementedError::toString() const
{
    if (message().isEmpty())
        return QStringLiteral("UnimplementedError");
    return QStringLiteral("UnimplementedError: ") + message();
}

} // namespace tavrin
