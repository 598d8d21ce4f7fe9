#pragma once

#include "app/utils/json/json_value.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

namespace tavrin {

// The diagnostics of one run's launch: the stages it reached, each with the
// microseconds since the launch began (the last 32 kept, oldest first),
// and whether it was cancelled.
class QuantLaunchRecord {
public:
    static constexpr qsizetype maxStages = 32;

    QuantLaunchRecord();

    void mark(const QString &stage);
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // {"elapsed_us", "cancelled", "stages"}: a copy.
    JsonObject diagnostics() const;

private:
    qint64 elapsedUs() const;

    QElapsedTimer watch_;
    QList<JsonObject> stages_;
    bool cancelled_ = false;
};

} // namespace tavrin
