#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace tavrin {

struct EngineRun;

// The runs of one engine process. A run is opened with its request (checked
// at once), receives its frozen bars in pieces, starts on a thread of its
// own and is polled until it ends; its report is then read page by page.
// Every call returns at once, so none comes near the call deadline.
class RunRegistry {
public:
    static constexpr int maxRuns = 4;
    // Bars text one run may receive: the largest frozen input.
    static constexpr qsizetype maxCsvBytes = 256 * 1024 * 1024;
    // The largest report, as the client's bounded reader takes it.
    static constexpr qsizetype maxReportBytes = 134217728;
    static constexpr qsizetype pageBytes = 1048576;

    static RunRegistry &instance();
    ~RunRegistry();

    JsonObject open(const JsonObject &params);
    JsonObject append(const JsonObject &params);
    JsonObject start(const JsonObject &params);
    JsonObject poll(const JsonObject &params);
    JsonObject page(const JsonObject &params);
    JsonObject cancel(const JsonObject &params);
    JsonObject close(const JsonObject &params);

private:
    std::shared_ptr<EngineRun> find(const JsonObject &params, const QStringList &keys);

    std::mutex mutex_;
    std::map<QString, std::shared_ptr<EngineRun>> runs_;
    quint64 next_ = 0;
};

} // namespace tavrin
