#pragma once

#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QCoroTask>

namespace tavrin::test {

// Runs the task and gives the text form of the failure it ends with
// ("FormatException: ...", "Bad state: ..."; what() of a failure of the
// HTTP layer), or "ok".
template <typename T>
QString failureText(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
        return QStringLiteral("ok");
    } catch (const TavrinException &failure) {
        return failure.toString();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    }
}

} // namespace tavrin::test
