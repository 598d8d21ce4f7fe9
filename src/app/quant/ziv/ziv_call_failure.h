#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

namespace tavrin {

// The engine answered a call with ok false: only that call fails. The code
// is the engine's own (its text form; "null" when it sent none); the
// message names the code and the path the engine gave.
class ZivCallFailure : public StateError {
public:
    ZivCallFailure(QString code, const QString &path);

    const QString &code() const noexcept { return code_; }
    const QString &path() const noexcept { return path_; }

private:
    QString code_;
    QString path_;
};

} // namespace tavrin
