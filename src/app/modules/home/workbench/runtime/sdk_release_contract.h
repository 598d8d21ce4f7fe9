#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Which SDK releases the release checker follows: the regular ones, or
// release candidates too.
enum class PythonSdkReleaseChannel { stable, prerelease };

// "stable" or "prerelease": also the name of the channel's cache file.
QString pythonSdkReleaseChannelName(PythonSdkReleaseChannel channel);
// "PythonSdkReleaseChannel." followed by the name.
QString toString(PythonSdkReleaseChannel channel);

// An SDK version: major.minor.patch with an optional release candidate.
struct SdkPep440Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::optional<int> releaseCandidate;

    // "1.4.0" or "1.4.0rc2" (blanks around it and the case of "rc" do not
    // matter; no leading zeros); none for any other text.
    static std::optional<SdkPep440Version> tryParse(const QString &text);
    // "1.4.0" or "1.4.0rc2", always with a lower-case "rc".
    QString canonical() const;
    QString toString() const { return canonical(); }
    // "v" and the canonical form: the tag a release of it carries.
    QString tag() const { return QStringLiteral("v") + canonical(); }
    // Negative, zero or positive as this sorts before, with or after the
    // other; a release sorts after each of its release candidates.
    int compareTo(const SdkPep440Version &other) const;
};

} // namespace tavrin
