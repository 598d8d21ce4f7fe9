#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace tavrin::test {

// Pins the process time zone (TZ) for the lifetime of the object.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char *zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace tavrin::test
