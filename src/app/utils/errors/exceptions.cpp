#include "app/utils/errors/exceptions.h"

namespace tavrin {

QString exceptionText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const TavrinException *>(&error))
        return own->toString();
    return QString::fromUtf8(error.what());
}

TavrinException::TavrinException(QString message) : message_(std::move(message)) {}

const char *TavrinException::what() const noexcept
{
    if (what_.isEmpty())
        what_ = toString().toUtf8();
    return what_.constData();
}

FormatException::FormatException(QString message, qsizetype offset)
    : TavrinException(std::move(message)), offset_(offset)
{
}

QString FormatException::toString() const
{
    QString text = QStringLiteral("FormatException");
    if (!message().isEmpty())
        text += QStringLiteral(": ") + message();
    if (offset_ >= 0)
        text += QStringLiteral(" (at offset %1)").arg(offset_);
    return text;
}

StateError::StateError(QString message) : TavrinException(std::move(message)) {}

QString StateError::toString() const
{
    return QStringLiteral("Bad state: ") + message();
}

ArgumentError::ArgumentError(QString message, QString name)
    : TavrinException(std::move(message)), name_(std::move(name))
{
}

QString ArgumentError::toString() const
{
    if (name_.isEmpty())
        return QStringLiteral("Invalid argument(s): ") + message();
    return QStringLiteral("Invalid argument (%1): %2").arg(name_, message());
}

TimeoutException::TimeoutException(QString message) : TavrinException(std::move(message)) {}

QString TimeoutException::toString() const
{
    return QStringLiteral("TimeoutException: ") + message();
}

} // namespace tavrin
