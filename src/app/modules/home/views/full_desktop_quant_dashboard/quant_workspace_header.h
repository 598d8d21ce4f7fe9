#pragma once

#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

namespace tavrin {

class FullDesktopQuantDashboardState;

// The header of the strategy section's workspaces: the strip of the five
// authoring stages over the project actions of the selected strategy.
class QuantWorkspaceHeader final : public QWidget {
    Q_OBJECT

public:
    // `openReplay` is the action of "去回测回放".
    QuantWorkspaceHeader(FullDesktopQuantDashboardState &state, std::function<void()> openReplay, QWidget *parent = nullptr);

    QList<QAbstractButton *> stageTabs() const { return tabs_; }
    QList<QAbstractButton *> projectActions() const { return actions_; }
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The border's and the name's colours, from the scheme in effect.
    void applyLook();

    FullDesktopQuantDashboardState &state_;
    std::function<void()> openReplay_;
    QList<QAbstractButton *> tabs_;
    QList<QAbstractButton *> actions_;
    QWidget *border_;
    QLabel *name_;
    bool lookQueued_ = false;
    Subscription watch_;
};

} // namespace tavrin
