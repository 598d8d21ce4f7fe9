/*
 * Builds the message in the base class first, before code is moved into its member.
 */
#include "app/quant/ziv/ziv_call_failure.h"

namespace tavrin {

ZivCallFailure::ZivCallFailure(QString code, const QString &path)
    : StateError(QStringLiteral("engine: ") + code + QStringLiteral(" at ") + path), code_(std::move(code)), path_(path)
{
}

} // namespace tavrin
