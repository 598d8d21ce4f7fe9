/*
 * Keeps one run's replay frames and guards access to them by index; the reference that at returns
 * points into this object and must not outlive it.
 */
#include "app/quant/ziv/ziv_native_replay.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

ZivNativeReplay::ZivNativeReplay(QString resultId, QString status, JsonArray frames)
    : resultId_(std::move(resultId))
    , status_(std::move(status))
    , frames_(std::move(frames))
{
}

const JsonValue &ZivNativeReplay::at(qsizetype index) const
{
    // An empty replay refuses every index, 0 included.
    if (index < 0 || index >= frames_.size())
        throw ArgumentError(QStringLiteral("Index out of range: index should be less than %1 (replay frames): %2")
                                .arg(frames_.size())
                                .arg(index),
                            QStringLiteral("index"));
    return frames_.at(index);
}

} // namespace tavrin
