#pragma once

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <optional>

namespace tavrin {

// A failure of the file system, with the operating system's error code
// when it gave one. Text form: "FileSystemException: <message>, path =
// '<path>'", followed by " (OS Error: <text>, errno = <code>)" when the
// code is known.
class FileSystemException : public TavrinException {
public:
    FileSystemException(QString message, QString path, std::optional<int> osErrorCode = std::nullopt,
                        QString osMessage = {});

    const QString &path() const noexcept { return path_; }
    std::optional<int> osErrorCode() const noexcept { return osErrorCode_; }
    QString toString() const override;

private:
    QString path_;
    std::optional<int> osErrorCode_;
    QString osMessage_;
};

} // namespace tavrin
