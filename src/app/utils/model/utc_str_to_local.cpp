/*
 * Turns epoch text into local time: epochCountMs does the reading, and the caller's clock or the
 * system's supplies the fallback.
 */
#include "app/utils/model/utc_str_to_local.h"

#include "app/utils/model/utc_str_to_epoch_ms.h"

#include <optional>

namespace tavrin {

QDateTime utcStrToLocal(QStringView text, const NowSource &now)
{
    if (auto ms = epochCountMs(text))
        return QDateTime::fromMSecsSinceEpoch(*ms, Qt::LocalTime);
    return (now ? now() : QDateTime::currentDateTime()).toLocalTime();
}

} // namespace tavrin
