#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The engine's frame-by-frame replay of one run: each frame carries its
// source sequence, time in nanoseconds, phase and the account after it.
class ZivNativeReplay {
public:
    ZivNativeReplay(QString resultId, QString status, JsonArray frames);

    const QString &resultId() const noexcept { return resultId_; }
    // "completed" when the run ran to its end.
    const QString &status() const noexcept { return status_; }
    const JsonArray &frames() const noexcept { return frames_; }
    bool partial() const { return status_ != u"completed"; }
    // The frame at index; ArgumentError ("index") naming the index and the
    // frame count outside 0 .. count - 1.
    const JsonValue &at(qsizetype index) const;

private:
    QString resultId_;
    QString status_;
    JsonArray frames_;
};

} // namespace tavrin
