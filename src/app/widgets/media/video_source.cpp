/*
 * Turns a text into a URL to open, or into nothing, by checking it as a web address or as a file
 * under a folder.
 */
#include "app/widgets/media/video_source.h"

#include "app/widgets/media/web_address.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin {

std::optional<QUrl> VideoSource::playable(const QString &url, const QString &mediaCacheFolder)
{
    if (url.startsWith(QLatin1String("http"))) {
        const QUrl address(url, QUrl::StrictMode);
        if (isWebAddress(address))
            return address;
        return std::nullopt;
    }
    // Refused before the path is looked up, so the file system is not asked about a network share.
    if (url.isEmpty() || mediaCacheFolder.isEmpty() || url.startsWith(QLatin1String("//"))
        || url.startsWith(QLatin1String("\\\\")))
        return std::nullopt;
    const QFileInfo file(url);
    if (!file.isAbsolute())
        return std::nullopt;
    const QString canonical = file.canonicalFilePath();
    const QString folder = QFileInfo(mediaCacheFolder).canonicalFilePath();
    // The added slash keeps a folder "cache" from matching a neighbour "cache2".
    if (canonical.isEmpty() || folder.isEmpty() || !file.isFile()
        || !canonical.startsWith(folder + QLatin1Char('/')))
        return std::nullopt;
    return QUrl::fromLocalFile(canonical);
}

} // namespace tavrin
