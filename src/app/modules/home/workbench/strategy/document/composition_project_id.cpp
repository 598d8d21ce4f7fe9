/*
 * Joins the wall clock and a random number into one text, so two ids made within the same
 * microsecond still differ unless their random parts also agree.
 */
#include "app/modules/home/workbench/strategy/document/composition_project_id.h"

#include <QRandomGenerator>

#include <chrono>

namespace tavrin {

QString newCompositionProjectId()
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const quint32 nonce = QRandomGenerator::system()->bounded(quint32(1) << 30);
    return QStringLiteral("project_") + QString::number(qint64(micros)) + QLatin1Char('_') + QString::number(nonce);
}

} // namespace tavrin
