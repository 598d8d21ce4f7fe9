#pragma once

#include "app/utils/desktop/window_channel.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// The window channel over a top-level widget: full screen through the
// widget's window state. Leaving full screen returns to the state the
// window had before (maximised or normal). A window that no longer exists
// gives empty answers.
class WidgetWindowChannel : public WindowChannel {
public:
    explicit WidgetWindowChannel(QWidget *window);

    QCoro::Task<std::optional<bool>> isFullScreen() override;
    QCoro::Task<std::optional<bool>> setFullScreen(bool fullScreen) override;

private:
    QPointer<QWidget> window_;
    Qt::WindowStates stateBeforeFullScreen_ = Qt::WindowNoState;
};

} // namespace tavrin
