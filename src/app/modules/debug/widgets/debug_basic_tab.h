#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tavrin {

class DebugDivider;
class DebugService;
class SettingsSwitch;

// The console's first tab: the console version, the switch between the
// production and the development endpoints (off and disabled when no
// development set is configured; turning it signs a signed-in user out),
// its hint and a divider.
class DebugBasicTab : public QWidget {
    Q_OBJECT

public:
    explicit DebugBasicTab(std::shared_ptr<DebugService> service, QWidget *parent = nullptr);

    SettingsSwitch *devApiSwitch() const { return switch_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    std::shared_ptr<DebugService> service_;
    QLabel *version_;
    QLabel *hint_;
    DebugDivider *divider_;
    SettingsSwitch *switch_;
    Subscription openDevApi_;
};

} // namespace tavrin
