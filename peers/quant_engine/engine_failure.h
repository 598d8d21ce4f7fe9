#pragma once

#include <QString>

#include <exception>

namespace tavrin {

// A request the engine refuses: the machine code and the path of the
// faulty value ("studies.0.parameters.length"), both sent back as the body
// of an ok:false response.
class EngineFailure : public std::exception {
public:
    EngineFailure(QString code, QString path);

    const QString &code() const noexcept { return code_; }
    const QString &path() const noexcept { return path_; }
    const char *what() const noexcept override { return "engine failure"; }

private:
    QString code_;
    QString path_;
};

} // namespace tavrin
