#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tavrin {

class ZivApplicationService;

// The completed engine backtests a publication may attach: the runs the
// engine service stored for one project, and the record of one of them for
// the project text being published.
class MarketBacktestSource {
public:
    MarketBacktestSource(std::shared_ptr<ZivApplicationService> service, QString contents, QString projectId);

    // The project's completed backtests, newest first, as {"id", "created",
    // "revision"}. StateError "回测正在运行，请完成后再选择结果" while the
    // service connects or runs.
    QCoro::Task<QList<JsonObject>> list();
    // The record of a stored run, built on a worker. StateError
    // "模型已修改，请使用当前模型重新回测" when the run's strategy is not the
    // one the contents compile to: a stale run is never stamped as this
    // model's.
    QCoro::Task<JsonObject> load(QString runId);

    const QString &contents() const noexcept { return contents_; }
    const QString &projectId() const noexcept { return projectId_; }

private:
    std::shared_ptr<ZivApplicationService> service_;
    QString contents_;
    QString projectId_;
};

} // namespace tavrin
