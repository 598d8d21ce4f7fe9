/*
 * Turns raw kernel counters into load percentages while at least one user has retained the
 * monitor. The first retain starts a repeating timer, and each tick runs a poll that awaits the
 * channel's sample, derives the values and notifies the listeners. Processor load is a difference
 * between two successive samples, so the previous counters are kept between polls. A poll can
 * outlive both the sampling run and the monitor; the generation number and the shared Alive record
 * let it notice either after its wait.
 */
#include "app/modules/home/workbench/runtime/local_system_monitor.h"

#include "app/quant/host/quant_time_limit.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

namespace tavrin {

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormatException(QStringLiteral("Cannot read ") + path);
    // Files under /proc report a size of 0, so the read is bounded by a fixed 1 MiB and not by the
    // file's size.
    return file.read(1 << 20);
}

qint64 counter(const JsonObject &answer, QStringView key)
{
    const JsonValue value = answer.value(key);
    // A missing, fractional, negative or too large number ends as the same exception, so the
    // caller has one failure to handle.
    const std::optional<qint64> number = value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
    if (!number || *number < 0)
        throw FormatException(QStringLiteral("Invalid system metric ") + key.toString());
    return *number;
}

void appendBounded(QList<double> &history, double value)
{
    // Appending first and then dropping the oldest keeps at most 30 values: the 31st pushes out
    // the first.
    history.append(value);
    if (history.size() > LocalSystemMonitor::historyLimit)
        history.removeFirst();
}

} // namespace

JsonObject ProcSystemMetricsChannel::readProc(const QByteArray &stat, const QByteArray &meminfo)
{
    // "cpu  user nice system idle iowait irq softirq steal ..."
    const QByteArray first = stat.left(stat.indexOf('\n'));
    const QList<QByteArray> fields = first.simplified().split(' ');
    if (fields.size() < 5 || fields.first() != "cpu")
        throw FormatException(QStringLiteral("Unexpected /proc/stat"));
    qint64 total = 0;
    qint64 idle = 0;
    // Stops at the eighth value, steal: the guest times that follow are already contained in user
    // and nice and would be counted twice. For "cpu 10 0 5 80 5" the total is 100 and idle is 85.
    for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
        bool ok = false;
        const qint64 ticks = fields.at(i).toLongLong(&ok);
        if (!ok || ticks < 0)
            throw FormatException(QStringLiteral("Unexpected /proc/stat"));
        total += ticks;
        if (i == 4 || i == 5)  // idle and iowait
            idle += ticks;
    }
    // -1 marks a line not found yet, which the check after the loop tells apart from a real 0.
    qint64 memTotal = -1;
    qint64 memAvailable = -1;
    for (const QByteArray &line : meminfo.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const qint64 kib = parts.at(1).toLongLong(&ok);
        // Lines without a number in second place are skipped, as only two of the lines matter.
        if (!ok)
            continue;
        if (parts.first() == "MemTotal:")
            memTotal = kib * 1024;
        else if (parts.first() == "MemAvailable:")
            memAvailable = kib * 1024;
    }
    if (memTotal < 0 || memAvailable < 0 || memAvailable > memTotal)
        throw FormatException(QStringLiteral("Unexpected /proc/meminfo"));
    JsonObject answer;
    answer.append(QStringLiteral("cpuIdleTicks"), idle);
    answer.append(QStringLiteral("cpuTotalTicks"), total);
    answer.append(QStringLiteral("memoryUsedBytes"), memTotal - memAvailable);
    answer.append(QStringLiteral("memoryTotalBytes"), memTotal);
    return answer;
}

QCoro::Task<JsonObject> ProcSystemMetricsChannel::sample()
{
    // The lambda captures nothing, so the worker thread touches no state of the channel or the
    // monitor.
    QFuture<JsonObject> reading = QtConcurrent::run([] {
        return readProc(readSmallFile(QStringLiteral("/proc/stat")), readSmallFile(QStringLiteral("/proc/meminfo")));
    });
    co_return co_await reading;
}

// What a pending poll holds of its monitor: the monitor while it lives.
struct LocalSystemMonitor::Alive {
    LocalSystemMonitor *monitor = nullptr;
};

LocalSystemMonitor::LocalSystemMonitor(std::shared_ptr<SystemMetricsChannel> channel, std::chrono::milliseconds interval)
    : channel_(std::move(channel)), interval_(interval), alive_(std::make_shared<Alive>(Alive{this}))
{
}

LocalSystemMonitor::~LocalSystemMonitor()
{
    dispose();
    // Pending polls share this record and find null here when they resume, instead of a dangling
    // pointer.
    alive_->monitor = nullptr;
}

LocalSystemMonitor &LocalSystemMonitor::shared()
{
    static LocalSystemMonitor monitor(std::make_shared<ProcSystemMetricsChannel>());
    return monitor;
}

void LocalSystemMonitor::retain()
{
    if (++users_ == 1)
        start();
}

void LocalSystemMonitor::release()
{
    // A surplus release, for example after dispose has zeroed the count, must not drive the count
    // negative, or the next retain would not reach 1 and start sampling.
    if (users_ == 0)
        return;
    if (--users_ == 0)
        stop();
}

void LocalSystemMonitor::dispose()
{
    users_ = 0;
    stop();
}

void LocalSystemMonitor::start()
{
    if (timer_.isActive())
        return;
    previousIdle_.reset();
    previousTotal_.reset();
    latest_.reset();
    // The histories are emptied at the start of a run and not at its stop, so the last values stay
    // readable after sampling ends.
    cpuHistory_.clear();
    memoryHistory_.clear();
    const std::shared_ptr<Alive> alive = alive_;
    // The callback holds the shared record and not the monitor itself.
    timer_ = Clock::current().repeating(interval_, [alive] {
        startDetached(poll(alive), QStringLiteral("the system monitor's sample"));
    });
    // Samples at once instead of waiting for the first tick. This sample can give memory only,
    // since the processor load needs an earlier one to compare with.
    startDetached(poll(alive), QStringLiteral("the system monitor's sample"));
}

void LocalSystemMonitor::stop()
{
    // Makes a poll that is still waiting discard its answer, which belongs to the ended run.
    ++generation_;
    timer_.cancel();
    previousIdle_.reset();
    previousTotal_.reset();
}

void LocalSystemMonitor::forget()
{
    latest_.reset();
    previousIdle_.reset();
    previousTotal_.reset();
    cpuHistory_.clear();
    memoryHistory_.clear();
}

QCoro::Task<void> LocalSystemMonitor::poll(std::shared_ptr<Alive> alive)
{
    LocalSystemMonitor *self = alive->monitor;
    // One poll at a time: a sample may take up to 3 s while ticks come every 2 s by default, and
    // the ticks in between are dropped.
    if (!self || self->polling_)
        co_return;
    self->polling_ = true;
    const quint64 generation = self->generation_;
    // An own reference keeps the channel alive through the wait even if the monitor is destroyed.
    const std::shared_ptr<SystemMetricsChannel> channel = self->channel_;
    bool failed = false;
    JsonObject answer;
    try {
        auto sampling = awaitWithin(channel->sample(), sampleLimit, QStringLiteral("The system sample timed out"));
        answer = co_await std::move(sampling);
    } catch (const std::exception &) {
        failed = true;
    }
    // Fetched again because the monitor may have gone during the wait; the earlier pointer must
    // not be used from here on.
    self = alive->monitor;
    if (!self)
        co_return;
    if (self->generation_ != generation) {
        // The flag is cleared even for a discarded answer, otherwise no later poll would run.
        self->polling_ = false;
        co_return;
    }
    if (!failed) {
        try {
            self->take(answer);
        } catch (const std::exception &) {
            failed = true;
        }
    }
    // A failure also drops the previous counters, so the next good sample starts a fresh
    // comparison and has no processor load.
    if (failed)
        self->forget();
    self->changes_.notify();
    self->polling_ = false;
}

void LocalSystemMonitor::take(const JsonObject &answer)
{
    const qint64 idle = counter(answer, u"cpuIdleTicks");
    const qint64 total = counter(answer, u"cpuTotalTicks");
    const qint64 used = counter(answer, u"memoryUsedBytes");
    const qint64 memory = counter(answer, u"memoryTotalBytes");
    // Everything is checked before the first member changes, and the nonzero total keeps the
    // memory division below valid.
    if (idle > total || total == 0 || memory == 0 || used > memory)
        throw FormatException(QStringLiteral("Inconsistent system metrics"));
    std::optional<double> load;
    if (previousIdle_ && previousTotal_) {
        const qint64 dIdle = idle - *previousIdle_;
        const qint64 dTotal = total - *previousTotal_;
        // With idle going from 100 to 150 and total from 1000 to 1200, the differences are 50 and
        // 200 and the load is 75 percent. Counters that stood still or ran backwards give no load,
        // but still become the base of the next comparison.
        if (dTotal >= 1 && dIdle >= 0 && dIdle <= dTotal)
            load = (1.0 - double(dIdle) / double(dTotal)) * 100.0;
    }
    previousIdle_ = idle;
    previousTotal_ = total;
    latest_ = LocalSystemSample{load, used, memory};
    if (load)
        appendBounded(cpuHistory_, *load);
    appendBounded(memoryHistory_, double(used) / double(memory) * 100.0);
}

} // namespace tavrin
