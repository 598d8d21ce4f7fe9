/*
 * Turns the runtime status and an optional system sample into the card's texts and bar fractions.
 * The functions keep no state, so each result depends on its arguments alone. Memory figures stay
 * exact decimals up to the text, and both the full row and the compact share take their percentage
 * from usedPercent, so the two agree. Missing readings become "--" rather than zero.
 */
#include "app/modules/home/widgets/quant_monitor/controllers/quant_local_runtime_card_texts.h"

#include "app/utils/decimal/decimal.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kNoFigure = QStringLiteral("--");

bool hasText(const std::optional<QString> &text) { return text && !text->isEmpty(); }

// Used and total memory as exact decimals, so that the rounding of the
// shown figures does not depend on floating point.
Decimal gibibytes(qint64 bytes) { return decimalQuotient(Decimal::fromInt64(bytes), Decimal::fromInt64(qint64(1) << 30), 12); }

// Multiplies by 100 before the division, so the quotient is rounded once: 8 GiB of 32 GiB gives
// 25. A total of zero or less gives no percentage, which also keeps the division from a zero
// divisor.
std::optional<Decimal> usedPercent(const LocalSystemSample &sample)
{
    if (sample.memoryTotalBytes <= 0)
        return std::nullopt;
    return decimalQuotient(Decimal::fromInt64(sample.memoryUsedBytes) * Decimal::fromInt64(100),
                           Decimal::fromInt64(sample.memoryTotalBytes), 12);
}

} // namespace

QuantLocalRuntimeCardTexts::Pill QuantLocalRuntimeCardTexts::pill(const QuantRuntimeStatus &status, int activeProcesses)
{
    Pill made;
    // Running processes are tested before readiness, so two active children show as running even
    // while the status is not ready.
    if (activeProcesses > 0)
        made = {QStringLiteral("运行中"), Tone::success, QString::number(activeProcesses) + QStringLiteral(" 个本地 Python 子进程正在执行")};
    else if (status.ready)
        made = {QStringLiteral("就绪"), Tone::success, QStringLiteral("本地 Python Runtime 已验证，当前空闲")};
    else
        made = {QStringLiteral("未就绪"), Tone::warning, QStringLiteral("正在检查应用使用的 Python 环境")};
    // A message from the runtime replaces the hover text alone; the pill's text and tone still
    // follow the state chosen above. An empty message counts as none.
    if (hasText(status.message))
        made.hover = *status.message;
    return made;
}

QuantLocalRuntimeCardTexts::Resource QuantLocalRuntimeCardTexts::cpu(const std::optional<LocalSystemSample> &sample)
{
    if (!sample || !sample->cpuPercent)
        return {kNoFigure, 0, false};
    const double percent = *sample->cpuPercent;
    // Only the fraction is clamped: 37.5 gives a fraction of 0.375, while a reading of 130 fills
    // the bar at 1.0 and is still written as 130.
    return {doubleFixedText(percent, 1) + QLatin1Char('%'), std::clamp(percent / 100.0, 0.0, 1.0), true};
}

QuantLocalRuntimeCardTexts::Resource QuantLocalRuntimeCardTexts::memory(const std::optional<LocalSystemSample> &sample)
{
    if (!sample)
        return {kNoFigure, 0, false};
    const std::optional<Decimal> percent = usedPercent(*sample);
    // For 8 GiB used of 32 GiB this reads "8.0 / 32 GB (25.0%)". The percentage comes from the
    // byte counts, not from the shortened figures beside it. Without a usable total, "--" stands
    // in for the percentage, the fraction is 0 and the row still counts as available.
    QString value = decimalFixedText(gibibytes(sample->memoryUsedBytes), 1) + QStringLiteral(" / ") +
                    decimalFixedText(gibibytes(sample->memoryTotalBytes), 0) + QStringLiteral(" GB (") +
                    (percent ? decimalFixedText(*percent, 1) : kNoFigure) + QStringLiteral("%)");
    const double fraction = percent ? std::clamp(decimalToDouble(*percent) / 100.0, 0.0, 1.0) : 0.0;
    return {std::move(value), fraction, true};
}

QString QuantLocalRuntimeCardTexts::memoryShare(const std::optional<LocalSystemSample> &sample)
{
    if (!sample)
        return kNoFigure;
    const std::optional<Decimal> percent = usedPercent(*sample);
    return percent ? decimalFixedText(*percent, 1) + QLatin1Char('%') : kNoFigure;
}

QString QuantLocalRuntimeCardTexts::pythonVersion(const QuantRuntimeStatus &status)
{
    // Goes by the version text alone; status.ready plays no part.
    return hasText(status.pythonVersion) ? *status.pythonVersion : QStringLiteral("未就绪");
}

QString QuantLocalRuntimeCardTexts::pythonHover(const QuantRuntimeStatus &status)
{
    // The interpreter's path comes first, then the runtime's message, and the checking text only
    // when both are missing or empty.
    if (hasText(status.pythonPath))
        return *status.pythonPath;
    if (hasText(status.message))
        return *status.message;
    return QStringLiteral("正在检查本地 Python Runtime");
}

} // namespace tavrin
