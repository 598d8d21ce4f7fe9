#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tavrin {

// Which video addresses the player opens. Text that begins with "http" is a
// network address, played only when it is http or https with a host. Any
// other text is a local path, played only when it names an existing file
// inside the application's media cache folder (after resolving "..", links
// and the like); a Windows, UNC or relative path from a message is refused.
class VideoSource {
public:
    static std::optional<QUrl> playable(const QString &url, const QString &mediaCacheFolder);

    VideoSource() = delete;
};

} // namespace tavrin
