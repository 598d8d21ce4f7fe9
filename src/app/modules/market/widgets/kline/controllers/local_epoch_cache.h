#pragma once

#include <QDateTime>

#include <optional>

namespace tavrin {

// Milliseconds since the epoch of a date and time, exactly as
// QDateTime::toMSecsSinceEpoch answers, but cheap for a run of local times:
// Qt recomputes the UTC offset of a local time through mktime on every
// call, which re-reads the zone file. The cache keeps the offset of the
// last conversion and takes it again when the system's zone shows that
// same offset from three hours before the time to three hours after it (no
// gap, no repeated hour, no change near it); any other time goes through
// Qt.
class LocalEpochCache {
public:
    qint64 epochMs(const QDateTime &time);

private:
    std::optional<qint64> offsetMs_;
};

} // namespace tavrin
