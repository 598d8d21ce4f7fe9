#include "app/data/chat_store/sql_value.h"

namespace tavrin {

const SqlValue *SqlRowReader::find(const QString &name) const
{
    for (const auto &[column, value] : row_) {
        if (column == name)
            return &value;
    }
    return nullptr;
}

QString SqlRowReader::text(const QString &name) const
{
    const SqlValue *value = find(name);
    if (!value)
        return {};
    if (const auto *textValue = std::get_if<QString>(value))
        return *textValue;
    if (const auto *number = std::get_if<qint64>(value))
        return QString::number(*number);
    return {};
}

qint64 SqlRowReader::integer(const QString &name) const
{
    const SqlValue *value = find(name);
    if (!value)
        return 0;
    if (const auto *number = std::get_if<qint64>(value))
        return *number;
    if (const auto *textValue = std::get_if<QString>(value))
        return textValue->toLongLong();
    return 0;
}

QDateTime SqlRowReader::time(const QString &name) const
{
    return QDateTime::fromMSecsSinceEpoch(integer(name));
}

} // namespace tavrin
