/*
 * Joins fixed relative parts to a bundle root, which lies two levels above the executable's own
 * path.
 */
#include "app/quant/ziv/ziv_bundle_layout.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin {

QString ZivBundleLayout::peerRelativePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("MacOS/zoz-ozadeve-dezi.exe");
#else
    return QStringLiteral("MacOS/zoz-ozadeve-dezi");
#endif
}

QString ZivBundleLayout::manifestRelativePath()
{
    return QStringLiteral("Resources/ziv/manifest.json");
}

ZivBundleLayout ZivBundleLayout::forRoot(const QString &root)
{
    const QString slash = QStringLiteral("/");
    return {root, root + slash + peerRelativePath(), root + slash + manifestRelativePath()};
}

ZivBundleLayout ZivBundleLayout::forExecutable(const QString &executablePath)
{
    const QString folder = QFileInfo(executablePath).absolutePath();
    // An executable /A/Contents/MacOS/app has the folder /A/Contents/MacOS and so the root
    // /A/Contents; its manifest is then /A/Contents/Resources/ziv/manifest.json.
    return forRoot(QDir::fromNativeSeparators(QFileInfo(folder).absolutePath()));
}

} // namespace tavrin
