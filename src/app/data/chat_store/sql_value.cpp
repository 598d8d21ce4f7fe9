/*
 * Reads typed values out of result rows and handles the prefixed column names of joined queries.
 * The typed readers go through one lookup by name and convert between integer and text where the
 * stored type differs. nestedSelectList writes the prefixes into the query, and nestedColumns
 * strips them from the row again.
 */
#include "app/data/chat_store/sql_value.h"

#include <QStringList>

namespace tavrin {

// Scans in column order and gives the first match; the pointer points into the row and is valid
// only as long as that is.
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
    // Text "12" gives 12; text that is not a whole number gives 0.
    if (const auto *textValue = std::get_if<QString>(value))
        return textValue->toLongLong();
    return 0;
}

QDateTime SqlRowReader::time(const QString &name) const
{
    // A missing or NULL time therefore reads as the epoch itself, not as an invalid QDateTime.
    return QDateTime::fromMSecsSinceEpoch(integer(name));
}

QString nestedSelectList(const QString &table, const QString &prefix, const SqlColumns &columns)
{
    QStringList items;
    items.reserve(columns.size());
    // For example chatRecord, id and nested_0 give chatRecord.id AS "nested_0.id"; the quotes are
    // needed because the alias contains a dot.
    for (const auto &column : columns)
        items.append(QStringLiteral("%1.%2 AS \"%3.%2\"").arg(table, column.first, prefix));
    return items.join(QStringLiteral(", "));
}

std::optional<SqlColumns> nestedColumns(const SqlColumns &row, const QString &prefix)
{
    // The dot keeps prefix nested_1 from also matching nested_10.id.
    const QString start = prefix + QLatin1Char('.');
    SqlColumns part;
    for (const auto &[name, value] : row) {
        if (!name.startsWith(start))
            continue;
        if (std::holds_alternative<std::monostate>(value))
            return std::nullopt;
        part.append({name.mid(start.size()), value});
    }
    return part;
}

} // namespace tavrin
