#pragma once

#include <QCoroTask>

#include <memory>

class QWidget;

namespace tavrin {

class QuantApplicationService;

// The replay set-up's "回测运行环境": the environment bar of the service,
// always shown, in a scroll view, with the one button "关闭". Completes
// when the dialog has closed.
QCoro::Task<void> showQuantEnvironmentDialog(QWidget *context, std::shared_ptr<QuantApplicationService> service);

} // namespace tavrin
