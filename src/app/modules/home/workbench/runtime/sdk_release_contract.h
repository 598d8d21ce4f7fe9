#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Which SDK releases the release checker follows: the regular ones, or
// release candidates too.
enum class PythonSdkReleaseChannel { stable, prerelease };

// An SDK version: major.minor.patch with an optional release candidate.
struct SdkPep440Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::optional<int> releaseCandidate;

    // "1.4.0" or "1.4.0rc2"; none for any other text.
    static std::optional<SdkPep440Version> parse(const QString &text);
    QString toString() const;
    // Negative, zero or positive as this sorts before, with or after the
    // other; a release sorts after each of its release candidates.
    int compareTo(const SdkPep440Version &other) const;
};

} // namespace tavrin
