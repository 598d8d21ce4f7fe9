/*
 * Carries a refusal's code beside its message and joins them as "code: message"; raise always
 * throws, so a branch may end with it.
 */
#include "app/quant/backtest/cash/book/quant_book_failure.h"

namespace tavrin {

QuantBookFailure::QuantBookFailure(QString code, QString message)
    : TavrinException(std::move(message)), code_(std::move(code))
{
}

QString QuantBookFailure::toString() const
{
    return code_ + QStringLiteral(": ") + message();
}

void QuantBookFailure::raise(const char *code, const char *message)
{
    throw QuantBookFailure(QString::fromLatin1(code), QString::fromLatin1(message));
}

} // namespace tavrin
