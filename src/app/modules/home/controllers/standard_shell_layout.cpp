#include "app/modules/home/controllers/standard_shell_layout.h"

#include <algorithm>

namespace tavrin {

StandardShellMetrics standardShellMetrics(qreal windowWidth)
{
    StandardShellMetrics metrics;
    metrics.railWidth = windowWidth >= 1680 ? 232 : windowWidth >= 1440 ? 216 : 196;
    const bool roomy = windowWidth >= 1560;
    metrics.outerPadding = roomy ? 18 : 12;
    metrics.gap = roomy ? 16 : 10;
    return metrics;
}

int clampedPageIndex(int index, int count)
{
    return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}

QString shellVersionLine(const QString &version)
{
    const QString trimmed = version.trimmed();
    return QStringLiteral("Version ") + (trimmed.isEmpty() ? QStringLiteral("--") : trimmed);
}

} // namespace tavrin
