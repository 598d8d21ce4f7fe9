#pragma once

#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantReplayPlayers;
class QuantReplaySetupPanel;
class VisualStrategyDocument;

// The body both replay setups share: the model picker (the dashboard's
// strategy projects, then the host's Python strategies), the dataset
// catalogue's status and, below, for a project the composition editor in
// the backtest configuration, else the workflow's setup panel (the
// start-up panel without a workflow). The picker is made again when the
// workflow changes its selection or the service its strategies.
class QuantReplaySetupBody final : public QWidget {
public:
    struct Inputs {
        // Staged: the project setup's body over its private copy of the
        // named project; it never follows the section's source.
        bool staged = false;
        std::optional<QString> projectName = std::nullopt;
        VisualStrategyDocument *draft = nullptr;
        // The picker's choice; the players' own choice when none.
        std::function<void(const QString &)> selectModel = {};
        // The picker's import; the section's project import when none.
        std::function<void()> onImportModel = {};
        std::function<void()> onDataManagement = {};
        // The section's project import (a project file made the source).
        std::function<void()> importReplayModel = {};
        // The view a dialog holding a body built apart opens from: the body
        // sizes its fields for that view's text scale.
        const QWidget *opener = nullptr;
    };

    QuantReplaySetupBody(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, Inputs inputs,
                         QWidget *parent = nullptr);

    // Shows the body's value in the picker again (a choice that was not
    // carried out).
    void resetPicker();

private:
    std::optional<QString> projectName() const;
    void rebuildLower();
    void rebuildPicker();

    FullDesktopQuantDashboardState &state_;
    QuantReplayPlayers &players_;
    Inputs inputs_;
    QVBoxLayout *column_ = nullptr;
    QWidget *pickerHolder_ = nullptr;
    QPointer<QWidget> picker_;
    QPointer<QWidget> lower_;
    std::optional<QString> lowerFor_;
    bool lowerBuilt_ = false;
    QStringList signature_;
    Subscription watch_;
    Subscription sourceWatch_;
    Subscription refreshWatch_;
};

} // namespace tavrin
