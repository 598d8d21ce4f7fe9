#include "app/modules/home/workbench/layout/dock_node_id.h"

#include <atomic>
#include <chrono>

namespace tavrin {

namespace {
std::atomic<quint64> nodeIdCounter{0};
}

QString createDockNodeId()
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const quint64 count = nodeIdCounter.fetch_add(1, std::memory_order_relaxed);
    return QStringLiteral("dock-") + QString::number(qint64(micros)) + QLatin1Char('-') + QString::number(count);
}

} // namespace tavrin
