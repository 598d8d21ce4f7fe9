/*
 * Parses, prints and orders SDK versions and names the release channels. tryParse() turns text
 * into numbers, canonical() turns them back into one fixed spelling, and compareTo() orders them
 * by number, so " 1.4.0RC2 " is read and printed as "1.4.0rc2".
 */
#include "app/modules/home/workbench/runtime/sdk_release_contract.h"

#include <QRegularExpression>

namespace tavrin {

QString pythonSdkReleaseChannelName(PythonSdkReleaseChannel channel)
{
    return channel == PythonSdkReleaseChannel::stable ? QStringLiteral("stable") : QStringLiteral("prerelease");
}

QString toString(PythonSdkReleaseChannel channel)
{
    return QStringLiteral("PythonSdkReleaseChannel.") + pythonSdkReleaseChannelName(channel);
}

std::optional<SdkPep440Version> SdkPep440Version::tryParse(const QString &text)
{
    // Anchored at both ends, so trailing text such as "1.4.0rc2.post1" fails. Being static, the
    // pattern is built once.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(
            QStringLiteral("(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)(?:rc(0|[1-9][0-9]*))?")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // A number past the int range is no version this SDK could carry.
    const auto number = [&match](int group) -> std::optional<int> {
        bool ok = false;
        const int value = match.captured(group).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    // The pattern sets no limit on digits, so "99999999999.0.0" matches but fails here in toInt().
    const std::optional<int> major = number(1);
    const std::optional<int> minor = number(2);
    const std::optional<int> patch = number(3);
    if (!major || !minor || !patch)
        return std::nullopt;
    SdkPep440Version version{*major, *minor, *patch, {}};
    // Tests for the group rather than its value, because "1.4.0rc0" is a candidate and "1.4.0" is
    // not.
    if (match.hasCaptured(4)) {
        version.releaseCandidate = number(4);
        if (!version.releaseCandidate)
            return std::nullopt;
    }
    return version;
}

QString SdkPep440Version::canonical() const
{
    QString text = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    if (releaseCandidate)
        text += QStringLiteral("rc%1").arg(*releaseCandidate);
    return text;
}

int SdkPep440Version::compareTo(const SdkPep440Version &other) const
{
    const auto order = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (const int byMajor = order(major, other.major))
        return byMajor;
    if (const int byMinor = order(minor, other.minor))
        return byMinor;
    if (const int byPatch = order(patch, other.patch))
        return byPatch;
    // Reached with equal major, minor and patch. Candidates compare as numbers, so rc2 sorts
    // before rc10, where text order would reverse them.
    if (releaseCandidate && other.releaseCandidate)
        return order(*releaseCandidate, *other.releaseCandidate);
    // One side at most is a candidate here: "1.4.0rc2" against "1.4.0" gives -1, the reverse gives
    // 1, and two plain releases give 0.
    if (releaseCandidate)
        return -1;
    return other.releaseCandidate ? 1 : 0;
}

} // namespace tavrin
