#pragma once

#include <QString>

namespace tavrin {

// Where the engine peer and its manifest lie in the application bundle. The
// bundle root is the parent of the folder that holds the running
// executable, as in a macOS application bundle (executables in "MacOS",
// resources in "Resources" beside it); the build lays the bundle out the
// same way on every platform.
struct ZivBundleLayout {
    QString root;
    QString peerPath;
    QString manifestPath;

    // The peer executable, relative to the root.
    static QString peerRelativePath();
    // "Resources/ziv/manifest.json".
    static QString manifestRelativePath();

    static ZivBundleLayout forRoot(const QString &root);
    // The layout around an executable given by its resolved absolute path.
    static ZivBundleLayout forExecutable(const QString &executablePath);
};

} // namespace tavrin
