#include "app/modules/home/workbench/runtime/sdk_release_contract.h"

#include <QRegularExpression>

namespace tavrin {

std::optional<SdkPep440Version> SdkPep440Version::parse(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})(?:rc(\\d{1,9}))?")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    SdkPep440Version version{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), {}};
    if (match.hasCaptured(4))
        version.releaseCandidate = match.captured(4).toInt();
    return version;
}

QString SdkPep440Version::toString() const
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
    if (releaseCandidate && other.releaseCandidate)
        return order(*releaseCandidate, *other.releaseCandidate);
    if (releaseCandidate)
        return -1;
    return other.releaseCandidate ? 1 : 0;
}

} // namespace tavrin
