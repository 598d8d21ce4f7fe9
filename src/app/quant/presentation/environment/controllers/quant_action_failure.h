#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// Runs a screen's action to its end and gives its failure as the error's
// standard text, or none when it succeeded: the one step of every action
// wrapper of the environment screens, which show a failure instead of
// passing it on.
QCoro::Task<std::optional<QString>> quantActionFailure(std::function<QCoro::Task<void>()> action);

} // namespace tavrin
