#include "app/modules/market/widgets/await_trade_result/trade_result_picture_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tavrin {

namespace {

// Creates the file only when no file of that name exists (never follows
// or replaces an existing one) and writes it completely.
bool writeNew(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        file.remove();
        return false;
    }
    file.close();
    return true;
}

} // namespace

QString TradeResultPictureFiles::baseName(qint64 epochMs)
{
    return QStringLiteral("close_order_") + QString::number(epochMs);
}

std::optional<QString> TradeResultPictureFiles::writeForSharing(const QByteArray &png, qint64 epochMs)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(baseName(epochMs) + QStringLiteral(".png"));
    // A second picture in the same millisecond replaces the first: the
    // folder is this process's own.
    QFile::remove(path);
    if (!writeNew(path, png))
        return std::nullopt;
    return path;
}

std::optional<QString> TradeResultPictureFiles::saveToGallery(const QByteArray &png, qint64 epochMs, QString folder)
{
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    const QDir dir(folder);
    const QString base = baseName(epochMs);
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = copy == 1 ? base + QStringLiteral(".png")
                                       : QStringLiteral("%1 (%2).png").arg(base).arg(copy);
        const QString path = dir.filePath(name);
        if (QFile::exists(path))
            continue;
        if (writeNew(path, png))
            return path;
    }
    return std::nullopt;
}

} // namespace tavrin
