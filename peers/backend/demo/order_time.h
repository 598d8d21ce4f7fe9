#pragma once

#include <QDateTime>

namespace tavrin {

// The time the trading books stamp on orders, closes and fills.
inline qint64 orderTimeMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace tavrin
