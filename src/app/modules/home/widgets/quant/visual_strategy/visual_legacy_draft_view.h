#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace tavrin {

// The legacy draft view of the composition editor: a bar with
// "返回策略编排" over the visual strategy editor of the same draft, which
// saves through the composition editor's own save (the draft's JSON it is
// given is not needed: the host stores the whole draft).
QWidget *visualLegacyDraftView(VisualStrategyDocument &document, std::function<QCoro::Task<void>()> save,
                               std::function<void()> back, QWidget *parent);

} // namespace tavrin
