#pragma once

#include "app/data/chat_store/sql_value.h"

#include <QString>

struct sqlite3;

namespace tavrin {

// One SQLite connection, used by one worker thread at a time. Statements
// take their values as bound parameters only (?1, ?2, ...). Failures throw
// StateError with SQLite's message.
class SqliteConnection {
public:
    explicit SqliteConnection(const QString &path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Runs statements without parameters (schema, BEGIN, COMMIT).
    void exec(const QString &sql);
    // Runs one statement and gives its rows.
    QList<SqlColumns> query(const QString &sql, const QList<SqlValue> &parameters = {});
    // Runs one writing statement and gives the number of rows it changed.
    int execute(const QString &sql, const QList<SqlValue> &parameters = {});

private:
    [[noreturn]] void fail(const QString &what) const;
    sqlite3 *db_ = nullptr;
};

} // namespace tavrin
