#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace tavrin::test {

// Pins the process's local time zone (the TZ variable) for one test, so that
// local-time results do not depend on the machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool had_;
    QByteArray old_;
};

} // namespace tavrin::test
