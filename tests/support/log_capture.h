/*
 * Swaps the log's sink for one that appends to a shared list, and puts the earlier sink back on
 * destruction.
 */
#pragma once

#include "app/utils/log/log.h"

#include <QStringList>

namespace tavrin::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    // Clearing here and not in the destructor keeps the lines readable after a capture ends; a
    // nested capture empties the outer one's.
    LogCapture() : previous_(Log::setSink(&LogCapture::collect)) { lines().clear(); }
    ~LogCapture() { Log::setSink(previous_); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(Log::Level, const QString &line) { lines().append(line); }

    Log::Sink previous_;
};

} // namespace tavrin::test
