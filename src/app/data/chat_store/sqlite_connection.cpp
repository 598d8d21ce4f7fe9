/*
 * Wraps one SQLite handle: opening it, running statements and turning errors into exceptions.
 * Parameterised statements go through query, which prepares, binds, steps to the end and copies
 * each row out; execute runs the same path and then asks for the change count. The handle keeps
 * the last error and change count, so both must be read before another statement runs on it.
 */
#include "app/data/chat_store/sqlite_connection.h"

#include "app/utils/errors/exceptions.h"

#include <sqlite3.h>

#include <memory>

namespace tavrin {
namespace {

// Finalizes the statement on every way out of query, including a throw while binding or stepping.
struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

} // namespace

SqliteConnection::SqliteConnection(const QString &path)
{
    // NOMUTEX turns off SQLite's own locking of the connection, so callers must not use it from
    // two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        // SQLite can hand back a handle even when opening fails, and the destructor does not run
        // after a constructor throws, so it is closed here, after its message has been copied.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StateError(QStringLiteral("cannot open the chat store: ") + message);
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(db_);
}

void SqliteConnection::fail(const QString &what) const
{
    throw StateError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_)));
}

void SqliteConnection::exec(const QString &sql)
{
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("chat store statement failed"));
}

QList<SqlColumns> SqliteConnection::query(const QString &sql, const QList<SqlValue> &parameters)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in the text is compiled, since the pointer to the remaining text is
    // not requested.
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        fail(QStringLiteral("chat store statement rejected"));
    const Statement statement(raw);
    for (int i = 0; i < parameters.size(); ++i) {
        const SqlValue &value = parameters[i];
        int rc = SQLITE_OK;
        if (const auto *number = std::get_if<qint64>(&value)) {
            // SQLite numbers parameters from 1, so parameters[0] binds to ?1.
            rc = sqlite3_bind_int64(raw, i + 1, *number);
        } else if (const auto *textValue = std::get_if<QString>(&value)) {
            const QByteArray utf8 = textValue->toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is destroyed before the
            // statement is stepped. A null QString is bound as empty text, not as NULL.
            rc = sqlite3_bind_text(raw, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(raw, i + 1);
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("chat store parameter rejected"));
    }
    QList<SqlColumns> rows;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(QStringLiteral("chat store statement failed"));
        SqlColumns row;
        const int count = sqlite3_column_count(raw);
        row.reserve(count);
        for (int c = 0; c < count; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(raw, c));
            switch (sqlite3_column_type(raw, c)) {
            case SQLITE_INTEGER:
                row.append({name, qint64(sqlite3_column_int64(raw, c))});
                break;
            case SQLITE_NULL:
                row.append({name, std::monostate{}});
                break;
            // Floating-point and blob columns also land here and are read as text, because
            // SqlValue has no type for them.
            default: {
                // The text is fetched before its byte count, since the fetch may convert the value
                // and change its length.
                const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
                row.append({name, QString::fromUtf8(bytes, sqlite3_column_bytes(raw, c))});
                break;
            }
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}

int SqliteConnection::execute(const QString &sql, const QList<SqlValue> &parameters)
{
    query(sql, parameters);
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so after any other statement
    // this would be an older number.
    return sqlite3_changes(db_);
}

} // namespace tavrin
