/*
 * Makes run ids from the clock and a random number, and recognises their form. The check looks at
 * form only, not at the range of either number.
 */
#include "app/quant/adapters/service/quant_run_id.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <chrono>

namespace tavrin {

QString quantNewRunId()
{
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const quint32 random = QRandomGenerator::system()->bounded(quint32(2147483647));
    return QStringLiteral("run:%1:%2").arg(micros).arg(random);
}

bool isQuantRunId(const QString &text)
{
    // The anchored pattern must match the whole text, so even a trailing newline is refused.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("run:[0-9]+:[0-9]+")));
    return pattern.match(text).hasMatch();
}

} // namespace tavrin
