/*
 * Keeps the code here and the message in the base class, and joins both as text.
 */
#include "app/quant/host/quant_host_failure.h"

namespace tavrin {

QuantHostFailure::QuantHostFailure(QString code, QString message)
    : TavrinException(std::move(message)), code_(std::move(code))
{
}

QString QuantHostFailure::toString() const
{
    // One arg() call fills both places, so a "%2" inside the code stays literal.
    return QStringLiteral("QuantHostFailure(%1): %2").arg(code_, message());
}

} // namespace tavrin
