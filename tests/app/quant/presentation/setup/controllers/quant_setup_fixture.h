/*
 * Sets up a working quant service with one imported dataset and one saved strategy, then selects
 * both in a QuantReplayWorkflow, so that tests can confirm parameter changes against real storage.
 * SetUp must follow that order, because the workflow is built on the service and selects by the
 * ids that saving and importing produce. TearDown goes the other way, disposing of the workflow
 * before the service shuts down.
 */
#pragma once

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/clock/virtual_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrin::test {

using namespace Qt::StringLiterals;

// A real quant service in a folder of the test's own, with a saved
// strategy that reads a quantity and a ratio, and a dataset whose instrument
// trades in steps of 5 from 10, both chosen in a workflow.
class QuantSetupFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        service = QuantApplicationService::create(folder.filePath(u"host-v1"_s),
                                                  {.assets = quantHostAssets(), .runtime = createQuantPythonRuntime(), .environments = {}});
        const QString csv = folder.filePath(u"bars.csv"_s);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"
                   "BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,1,1,1,1,1,true\n"
                   "BTC-USDT,1m,2026-01-01T00:01:00Z,2026-01-01T00:02:00Z,1,1,1,1,1,true\n");
        file.close();
        // The instrument's step of 5 and minimum of 10 are what quantity checks are measured
        // against: 15 passes, 12 misses the step and 5 is below the minimum. The session spans
        // exactly the two bars written above.
        test::runTask(service->datasets().importFile(
            csv, uR"({"instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT","price_step":"0.01",)"
                 uR"("quantity_step":"5","money_step":"0.01","minimum_quantity":"10","minimum_notional":"1",)"
                 uR"("timezone":"UTC","calendar_id":"csv-utc-sessions-v1"},"timeframe":"1m","source":"exchange export",)"
                 uR"("adjustment":"raw-no-actions","volume_unit":"base_quantity","acquired_at":"2026-01-01T00:02:00Z",)"
                 uR"("performance_start":"2026-01-01T00:00:00Z","sessions":[{"open":"2026-01-01T00:00:00Z",)"
                 uR"("close":"2026-01-01T00:02:00Z"}],"calendar_version":1})"_s));
        QuantStrategyDraft draft;
        draft.className = u"Trader"_s;
        draft.instrumentId = u"BTC-USDT"_s;
        draft.name = u"qty"_s;
        // The ratio's default is quoted text because stored parameters may not contain floats; the
        // quantity's default of 10 already meets the dataset's minimum.
        draft.source = u"class Trader:\n    q = self.parameters.get('quantity', 10)\n    r = self.parameters.get('ratio', '0.5')\n"_s;
        draft.timeframe = u"1m"_s;
        strategyId = service->saveStrategy(draft);
        QuantReplayWorkflow::Hooks hooks;
        // A do-nothing function rather than an empty one, since calling an empty std::function
        // throws.
        hooks.onClearResult = [] {};
        workflow = std::make_unique<QuantReplayWorkflow>(
            service, [this](std::function<void()> listener) { return replay.subscribe(std::move(listener)); },
            std::move(hooks));
        workflow->selectStrategy(strategyId);
        test::runTask(workflow->selectDataset(
            service->datasets().items().at(0).asObject().value(u"dataset_id").toString()));
    }
    void TearDown() override
    {
        workflow->dispose();
        test::runTask(service->shutdown());
    }

    // Looks the strategy up in the service on every call, so a test sees what is stored now and
    // not what SetUp saved. An unknown id gives an empty object.
    JsonObject saved() const
    {
        for (const JsonValue &value : service->strategies())
            if (value.asObject().value(u"id").toString() == strategyId)
                return value.asObject();
        return {};
    }

    // Members are destroyed in reverse order, so this order matters: the clock outlives its
    // override, the folder outlives the service that keeps its files there, and the listener list
    // outlives the workflow that subscribes to it.
    VirtualClock clock;
    Clock::Override useClock{clock};
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service;
    ListenerList<> replay;
    std::unique_ptr<QuantReplayWorkflow> workflow;
    QString strategyId;
};


} // namespace tavrin::test
