#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;

namespace tavrin {

class DebugDivider;
class DebugService;
class SettingsSwitch;

// The console's log tab: the HTTP-log switch, a right-aligned "清除日志"
// that empties the list, a divider and the log lines, one per row,
// rebuilt whenever the list changes.
class DebugLogTab : public QWidget {
    Q_OBJECT

public:
    explicit DebugLogTab(std::shared_ptr<DebugService> service, QWidget *parent = nullptr);

    SettingsSwitch *loggerSwitch() const { return switch_; }
    QPushButton *clearButton() const { return clear_; }
    QListWidget *lines() const { return lines_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();
    void showLines(const QStringList &lines);

    std::shared_ptr<DebugService> service_;
    SettingsSwitch *switch_;
    QPushButton *clear_;
    DebugDivider *divider_;
    QListWidget *lines_;
    Subscription showLogger_;
    Subscription logs_;
};

} // namespace tavrin
