#pragma once

#include "app/utils/json/json_value.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <exception>
#include <string>

namespace tavrin::test {

// A temporary folder holding a copy of the misbehaving engine peer and the
// scenario it reads from beside itself.
class FaultPeerFolder {
public:
    explicit FaultPeerFolder(const JsonObject &scenario = {});

    QString folder() const { return dir_.path(); }
    QString peerPath() const;
    // Writes a file into the folder and gives its path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir_;
};

// Child processes of this process, zombies included.
int childProcessCount();

// The text form of a failure (as TavrinException::toString gives it).
std::string failureText(std::exception_ptr failure);

// "ok", or the text form of the task's failure.
template <typename T>
std::string outcome(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
        return "ok";
    } catch (...) {
        return failureText(std::current_exception());
    }
}

} // namespace tavrin::test
