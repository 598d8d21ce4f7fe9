#pragma once

#include <QString>

#include <memory>

class QProcess;

namespace tavrin {

// The engine executable as it was checked: the file stays open from the
// check until the last copy of this value is gone, and a start runs the
// bytes of that open file, never what the path names by then (a file put
// in its place after the check never runs). Copies share the one open
// file; cheap to pass.
class VerifiedExecutable {
public:
    // Takes over an open descriptor of the file at path (on Windows a C
    // runtime descriptor whose handle denies writers).
    VerifiedExecutable(QString path, QString digest, int descriptor);

    const QString &path() const noexcept;
    // The SHA-256 the file had when checked (64 lower-case hex digits).
    const QString &digest() const noexcept;
    // Sets the process up to run the open file: its program is the path
    // (for its name), and on Linux the child executes the descriptor itself
    // with no arguments and an empty environment, in the file's folder.
    void prepare(QProcess &process) const;

private:
    struct OpenFile;
    std::shared_ptr<const OpenFile> file_;
};

} // namespace tavrin
