#pragma once

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/live/quant_live_run.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tavrin::test {

// One step of a live Python run over the order, snapshot and journal
// layers, in the order a start takes them: the runner is bound (which
// confirms that the workers of an earlier, killed process are gone), the
// account read and the journal's positions taken over. With `trade` the
// worker of the strategy class `Live` is then launched and handed one
// warm-up bar and one live bar, and the orders it asks for in the live bar
// are carried out, as the executor does after a bar; its process group is
// said as "group: <pid>" once it runs.
QCoro::Task<void> pythonStep(std::shared_ptr<QuantLiveRun> run, std::shared_ptr<QuantApplicationService> service,
                             QString source, bool trade, std::function<void(const QString &)> say);

} // namespace tavrin::test
