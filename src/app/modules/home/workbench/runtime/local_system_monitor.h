#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <memory>
#include <optional>

namespace tavrin {

// The native side's raw counters: "cpuIdleTicks", "cpuTotalTicks",
// "memoryUsedBytes", "memoryTotalBytes".
class SystemMetricsChannel {
public:
    virtual ~SystemMetricsChannel() = default;
    virtual QCoro::Task<JsonObject> sample() = 0;
};

// The counters of Linux's /proc/stat and /proc/meminfo, read on a worker.
class ProcSystemMetricsChannel final : public SystemMetricsChannel {
public:
    QCoro::Task<JsonObject> sample() override;
    // The answer made from the two files' texts; FormatException when they
    // do not hold the counters.
    static JsonObject readProc(const QByteArray &stat, const QByteArray &meminfo);
};

struct LocalSystemSample {
    std::optional<double> cpuPercent;
    qint64 memoryUsedBytes = 0;
    qint64 memoryTotalBytes = 0;
};

// The machine's processor and memory load, sampled every 2 s while
// someone watches: the latest sample and the last 30 percentages of each.
// UI thread; a failed sample shows as no data.
class LocalSystemMonitor {
public:
    static constexpr int historyLimit = 30;
    static constexpr std::chrono::milliseconds sampleLimit{3000};

    explicit LocalSystemMonitor(std::shared_ptr<SystemMetricsChannel> channel,
                                std::chrono::milliseconds interval = std::chrono::milliseconds(2000));
    ~LocalSystemMonitor();
    LocalSystemMonitor(const LocalSystemMonitor &) = delete;
    LocalSystemMonitor &operator=(const LocalSystemMonitor &) = delete;

    // The process's monitor over /proc.
    static LocalSystemMonitor &shared();

    void retain();
    void release();
    void dispose();

    const std::optional<LocalSystemSample> &latestSample() const noexcept { return latest_; }
    QList<double> cpuHistory() const { return cpuHistory_; }
    QList<double> memoryHistory() const { return memoryHistory_; }
    bool sampling() const { return timer_.isActive(); }
    const ListenerList<> &changes() const noexcept { return changes_; }

private:
    struct Alive;
    void start();
    void stop();
    static QCoro::Task<void> poll(std::shared_ptr<Alive> alive);
    void take(const JsonObject &answer);
    void forget();

    std::shared_ptr<SystemMetricsChannel> channel_;
    std::chrono::milliseconds interval_;
    int users_ = 0;
    quint64 generation_ = 0;
    bool polling_ = false;
    Timer timer_;
    std::optional<qint64> previousIdle_;
    std::optional<qint64> previousTotal_;
    std::optional<LocalSystemSample> latest_;
    QList<double> cpuHistory_;
    QList<double> memoryHistory_;
    ListenerList<> changes_;
    std::shared_ptr<Alive> alive_;
};

} // namespace tavrin
