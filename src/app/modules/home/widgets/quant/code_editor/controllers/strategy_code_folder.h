#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// The folder the older Python editor saves its documents in, one UTF-8
// file per document named like it. Reads and writes run on a worker; a
// write replaces the file atomically, flushed to disk before it takes the
// old one's place.
class StrategyCodeFolder {
public:
    // "strategy_code" in the application's support folder.
    static QString defaultPath();

    explicit StrategyCodeFolder(QString path) : path_(std::move(path)) {}
    const QString &path() const noexcept { return path_; }

    // The file's text; none when the file does not exist. StateError when
    // it cannot be read or is not UTF-8.
    QCoro::Task<std::optional<QString>> read(QString name) const;
    // Creates the folder with its parents and writes the file. StateError
    // with the system's reason when it cannot.
    QCoro::Task<void> write(QString name, QString text) const;

private:
    QString path_;
};

} // namespace tavrin
