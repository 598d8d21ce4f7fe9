#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The result of checking a tree or a workspace state: the reason is present
// exactly when the check failed.
struct DockValidation {
    bool valid = true;
    std::optional<QString> message;

    // The one valid result, shared by every successful check.
    static const DockValidation &success();
    static DockValidation failure(QString message);
};

} // namespace tavrin
