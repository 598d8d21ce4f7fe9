/*
 * Rethrows the held exception and picks its text by the first handler that matches,
 * TavrinException before std::exception.
 */
#include "app/quant/host/quant_failure_text.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

QString quantFailureText(const std::exception_ptr &error)
{
    try {
        // The pointer must not be null.
        std::rethrow_exception(error);
    } catch (const TavrinException &failure) {
        return failure.toString();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace tavrin
