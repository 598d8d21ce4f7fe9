#pragma once

#include "app/utils/date/local_epoch_cache.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace tavrin::test {

// Pins the process time zone (TZ) for the lifetime of the object, and tells
// the process's zone cache, as the system's change notice would.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
        LocalEpochCache::shared().zoneChanged();
    }
    ~TimeZoneScope()
    {
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
        LocalEpochCache::shared().zoneChanged();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace tavrin::test
