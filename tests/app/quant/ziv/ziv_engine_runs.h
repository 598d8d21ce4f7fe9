#pragma once

#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/utils/clock/real_clock.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_value.h"
#include "ziv_bundle_fixture.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <vector>

namespace tavrin::test {

// The runs of these tests keep the engine busy for a second of a quiet
// machine, many on a loaded one. The service's own pace (a poll every
// 20 ms) keeps the wall clock, while its bounds on the engine (each call's
// 5 s deadline, the waits for an exit) wait on a clock that never moves:
// a slow answer is never taken for a hung engine here. The pipe client's
// tests step those bounds on a virtual clock.
class PaceOnlyClock final : public Clock {
public:
    qint64 nowMs() const override { return pace_.nowMs(); }
    Timer singleShot(std::chrono::milliseconds delay, Callback callback) override
    {
        return delay < kLongestPace ? pace_.singleShot(delay, std::move(callback))
                                    : bounds_.singleShot(delay, std::move(callback));
    }
    Timer repeating(std::chrono::milliseconds interval, Callback callback) override
    {
        return pace_.repeating(interval, std::move(callback));
    }

private:
    static constexpr std::chrono::milliseconds kLongestPace{100};
    RealClock pace_;
    VirtualClock bounds_;
};

// One minute bar of a frozen CSV: open, high, low and close all at one
// price, the bar opening `minute` minutes after 2024-01-01 00:00 UTC.
struct FlatBar {
    int minute;
    QString price;
};
QString flatBarsCsv(const std::vector<FlatBar> &bars, const QString &instrument = QStringLiteral("BTCUSDT"));
// The input of a run over one such stream.
JsonObject flatBarsInput(const std::vector<FlatBar> &bars);

JsonObject strategyNode(const QString &id, const QString &kind, const JsonObject &settings = {});
JsonObject strategyWire(const QString &from, const QString &output, const QString &to, const QString &input);
// A run request over the nodes, wires and policies, the account of
// context on top of 10000 in cash with a fee of 10 bps.
JsonObject strategyRequest(const JsonArray &nodes, const JsonArray &wires, const QStringList &policies,
                           const JsonObject &context = {}, const QStringList &capabilities = {},
                           const JsonArray &parameters = {});

// Twelve bars whose closes cross fixed levels so that a long is entered,
// half closed and closed, then a short entered and covered: 100, 106, 107,
// 111, 112, 108, 99, 97, 94, 96, 99, 100.
std::vector<FlatBar> twelveBars();
JsonObject longShortRequest();
// A strategy of fixed price levels: at each close, each level's action
// (in the order given) fires while the close compares with its value so.
struct PriceLevel {
    const char *id;
    const char *value;
    const char *op; // "greater", "less"
    const char *action; // "entry", "exit"
    JsonObject settings;
};
JsonObject levelsRequest(const std::vector<PriceLevel> &levels, const QStringList &capabilities,
                         const JsonObject &context = {});
// Fast and slow EMAs of the close, their MACD and crossings entering and
// leaving a long position.
JsonObject macdCrossRequest();

// A grid search of the EMA cross over "fast" (2 to 4), from two dimensions
// "slow" (5, 7, 9) and with three the entry's "size" (10, 20): entries on
// the upward crossing, exits on the downward one. Its input: {"training": a
// wave of `bars` bars}.
JsonObject optimizationRequest(int dimensions = 2);
JsonObject optimizationInput(int bars);

// A storing engine service of the bundled engine under a host folder of
// its own, on a clock that never times a slow engine out.
class EngineRuns {
public:
    EngineRuns();
    ~EngineRuns();

    const std::shared_ptr<ZivApplicationService> &service() const { return service_; }
    // Runs the request to its end and reads the stored record back.
    ZivResultReport run(const JsonObject &request, const JsonObject &input, const QString &name = QStringLiteral("回测"));
    QString host() const { return host_.path(); }
    // Copies the host folder's runs into another folder.
    void copyRunsTo(const QString &folder) const;

private:
    PaceOnlyClock clock_;
    Clock::Override clockOverride_{clock_};
    ZivBundleFixture bundle_;
    QTemporaryDir host_;
    std::shared_ptr<ZivApplicationService> service_;
};

} // namespace tavrin::test
