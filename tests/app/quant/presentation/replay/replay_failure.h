#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <functional>

namespace tavrin::replaytest {

// The message of the failure work throws, "(nothing thrown)" when it ends.
inline QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const TavrinException &failure) {
        return failure.message();
    }
    return QStringLiteral("(nothing thrown)");
}

} // namespace tavrin::replaytest
