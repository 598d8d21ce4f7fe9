#pragma once

#include "app/quant/adapters/replay/quant_cash_broker.h"
#include "app/quant/adapters/replay/quant_replay_task.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <set>

namespace tavrin {

// Admits at most two cash reads at a time, each on its own worker, and
// keeps the newest verified read for reuse. A task holds its place until
// its worker is confirmed gone, not merely until its result arrived. Only
// the newest read (by generation) may change the kept read. UI thread only.
class QuantCashReplayReader {
public:
    static constexpr qint64 kMaxRetainedCharacters = 134217728;
    static constexpr int kMaxTasks = 2;

    QuantCashReplayReader();

    // StateError "已有两个回放读取任务，等待清理确认后重试" while two tasks
    // are admitted.
    std::shared_ptr<QuantReplayTask> start(const QString &runDirectory, const JsonObject &schema,
                                           const JsonObject &runDescription);
    void clear();
    // Cancels every admitted read; completes once every worker is gone.
    QCoro::Task<void> cancelAll();

    int fullReads() const { return state_->fullReads; }
    int reusedReads() const { return state_->reusedReads; }
    std::size_t admitted() const { return state_->tasks.size(); }
    bool hasCache() const { return state_->cache != nullptr; }

private:
    struct State {
        std::set<std::shared_ptr<QuantReplayTask>> tasks;
        std::shared_ptr<const QuantVerifiedCashRead> cache;
        quint64 generation = 0;
        int fullReads = 0;
        int reusedReads = 0;
    };
    std::shared_ptr<State> state_;
};

} // namespace tavrin
