#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tavrin {

// One value bound to, or read from, an SQLite statement: NULL, an integer
// or a text. Booleans are stored as 0 and 1, times as milliseconds since
// the epoch.
using SqlValue = std::variant<std::monostate, qint64, QString>;

// Named values in column order: a result row, or the columns a write sets.
using SqlColumns = QList<std::pair<QString, SqlValue>>;

inline SqlValue sqlValue(bool value) { return qint64(value ? 1 : 0); }
inline SqlValue sqlValue(int value) { return qint64(value); }
inline SqlValue sqlValue(qint64 value) { return value; }
inline SqlValue sqlValue(const QString &value) { return value; }
inline SqlValue sqlValue(const QDateTime &value) { return value.toMSecsSinceEpoch(); }

// Appends the column when the value is given (the columns of a companion).
template <typename T>
void addColumn(SqlColumns &columns, const QString &name, const std::optional<T> &value)
{
    if (value)
        columns.append({name, sqlValue(*value)});
}

// Reads the columns of one result row by name; a missing column or NULL
// gives the type's empty value.
class SqlRowReader {
public:
    explicit SqlRowReader(const SqlColumns &row) : row_(row) {}

    QString text(const QString &name) const;
    qint64 integer(const QString &name) const;
    bool flag(const QString &name) const { return integer(name) != 0; }
    QDateTime time(const QString &name) const;

private:
    const SqlValue *find(const QString &name) const;
    const SqlColumns &row_;
};

// The parts of a joined row are named "<prefix>.<column>" in its select
// list, so that columns of the same name in two tables stay apart.

// The select list of one part: every column named in `columns` of the
// given table (or table alias) as "<prefix>.<column>".
QString nestedSelectList(const QString &table, const QString &prefix, const SqlColumns &columns);

// The columns of one part of a joined row under their plain names, in row
// order; none when one of them is NULL, which happens exactly when a LEFT
// JOIN found no row (every stored column is NOT NULL).
std::optional<SqlColumns> nestedColumns(const SqlColumns &row, const QString &prefix);

} // namespace tavrin
