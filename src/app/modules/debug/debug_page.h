#pragma once

#include "app/routes/route_definition.h"

#include <QWidget>

#include <memory>

class QLabel;
class QTabWidget;
class QToolButton;

namespace tavrin {

class DebugBasicTab;
class DebugLogTab;
class DebugService;
class DebugSocketTab;
class WebSocketService;

// The hidden debug console: the title "Debug页面" with a way back, and
// three tabs, "基础" (endpoint switch), "日志" (HTTP-log switch and the log
// lines) and "WebSocket" (the live state of the realtime connection and
// its test buttons). Opened as a page without a name in the route table;
// it finds the debug service, and the WebSocket service when somebody is
// signed in, when it is made.
class DebugPage : public QWidget {
    Q_OBJECT

public:
    DebugPage(std::shared_ptr<DebugService> service, std::shared_ptr<WebSocketService> socket,
              QWidget *parent = nullptr);

    // The page with the registered services, for pushPage.
    static RouteDefinition route();

    QTabWidget *tabs() const { return tabs_; }
    DebugBasicTab *basicTab() const { return basic_; }
    DebugLogTab *logTab() const { return log_; }
    DebugSocketTab *socketTab() const { return socket_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QToolButton *back_;
    QLabel *title_;
    QTabWidget *tabs_;
    DebugBasicTab *basic_;
    DebugLogTab *log_;
    DebugSocketTab *socket_;
};

} // namespace tavrin
