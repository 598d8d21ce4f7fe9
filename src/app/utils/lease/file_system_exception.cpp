/*
 * Carries the path and optional system error of a failed file operation, and renders them as text.
 */
#include "app/utils/lease/file_system_exception.h"

namespace tavrin {

FileSystemException::FileSystemException(QString message, QString path,
                                         std::optional<int> osErrorCode, QString osMessage)
    : TavrinException(std::move(message)), path_(std::move(path)), osErrorCode_(osErrorCode),
      osMessage_(std::move(osMessage))
{
}

QString FileSystemException::toString() const
{
    QString text = QStringLiteral("FileSystemException: %1, path = '%2'").arg(message(), path_);
    // Tests whether a code is present, not its value, so a code of 0 is printed as well.
    if (osErrorCode_)
        text += QStringLiteral(" (OS Error: %1, errno = %2)").arg(osMessage_).arg(*osErrorCode_);
    return text;
}

} // namespace tavrin
