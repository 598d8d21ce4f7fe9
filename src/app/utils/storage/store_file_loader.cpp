#include "app/utils/storage/store_file_loader.h"

#include "app/config/settings_file.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QDateTime>
#include <QFile>

namespace tavrin {

namespace {

// The store keeps settings and small records; a file past this is no
// store of ours.
constexpr qint64 kMaxStoreFileBytes = qint64(64) << 20;

QString asideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    const QString base = path + QStringLiteral(".corrupt-") + stamp;
    QString candidate = base;
    for (int n = 1; QFile::exists(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

StoreFileLoad moveAside(const QString &path, const QString &problem)
{
    StoreFileLoad load;
    load.report.problem = problem;
    const QString target = asideName(path);
    if (QFile::rename(path, target)) {
        load.report.outcome = StoreOpenReport::Outcome::MovedAside;
        load.report.movedAsidePath = target;
    } else {
        load.report.outcome = StoreOpenReport::Outcome::Unreadable;
        load.report.problem += QStringLiteral("; it could not be moved aside");
    }
    return load;
}

} // namespace

StoreFileLoad loadStoreFile(const QString &path)
{
    // A save cut short by a kill leaves its temporary sibling; the file
    // itself still holds the last complete save. The writer truncates the
    // sibling anyway, so a failure to remove it changes nothing.
    AtomicFileWriter::removeStaleTemporary(path);
    StoreFileLoad load;
    // Regular files only, within a bound: a pipe or a device in the
    // store's place must not hang or flood the start.
    SettingsFileRead read = SettingsFile::read(path, kMaxStoreFileBytes);
    if (read.status == SettingsFileRead::Status::missing)
        return load;
    if (read.status == SettingsFileRead::Status::refused) {
        load.report.outcome = StoreOpenReport::Outcome::Unreadable;
        load.report.problem = QStringLiteral("cannot read %1: it %2").arg(path, read.problem);
        return load;
    }
    const QByteArray bytes = std::move(read.bytes);

    JsonValue root;
    try {
        root = Json::parse(QByteArrayView(bytes));
    } catch (const FormatException &error) {
        return moveAside(path, error.toString());
    }
    if (!root.isObject())
        return moveAside(path, QStringLiteral("the file does not hold a JSON object"));
    load.values = root.asObject();
    load.report.outcome = StoreOpenReport::Outcome::Loaded;
    return load;
}

} // namespace tavrin
