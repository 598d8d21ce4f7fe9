#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_project_setup_drafts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantReplayPlayers;
class QuantReplaySetupBody;

// The host's property that marks a replay setup (either one) open.
inline constexpr char quantReplaySetupOpenProperty[] = "quantReplaySetupOpen";

// How a project setup ended by itself; none when it was closed.
enum class QuantProjectSetupEnd { closed, dataManagement, otherModel, import, saved };

// The body of the project replay setup: the last save's failure in red over
// the shared setup body, staged on the private copy of the selected
// project inside that copy's settings form; with its own "取消" and
// "保存设置". Close, a switch of model and the import ask before they drop
// an edit; the save checks the copy, writes it as the project, and only
// then gives the live project its configuration. While a save runs the
// body takes no input and nothing closes it. It asks its route to end
// with `finished`.
class QuantProjectSetupDialog final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::optional<QString> project;
        int bodyHeight = 560;
        // The section's project import, with the section as its context.
        std::function<void()> importReplayModel;
    };

    QuantProjectSetupDialog(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, Inputs inputs,
                            QWidget *parent = nullptr);
    ~QuantProjectSetupDialog() override;

    QList<QWidget *> actions() const;
    QuantProjectSetupDrafts &drafts() noexcept { return drafts_; }
    bool saving() const noexcept { return saving_; }
    bool waiting() const noexcept { return waiting_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    const std::optional<QString> &chosenModel() const noexcept { return chosen_; }
    QuantProjectSetupEnd end() const noexcept { return end_; }

    QCoro::Task<void> close(bool dataManagement = false);
    QCoro::Task<void> select(QString value);
    QCoro::Task<bool> discard();
    QCoro::Task<void> save();
    QCoro::Task<void> importModel();

signals:
    void finished();
    void savingChanged(bool saving);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // discard()'s answer, with close, switch and import ignored while it
    // asks; none while saving, asking or ended, or when the dialog went
    // while it asked (the caller then touches nothing of it).
    QCoro::Task<std::optional<bool>> askWhenFree();
    void rebuild();
    void finish(QuantProjectSetupEnd end);
    void setSaving(bool saving);

    FullDesktopQuantDashboardState &state_;
    QuantReplayPlayers &players_;
    Inputs inputs_;
    QuantProjectSetupDrafts drafts_;
    bool saving_ = false;
    bool waiting_ = false;
    bool ended_ = false;
    std::optional<QString> error_;
    std::optional<QString> chosen_;
    QuantProjectSetupEnd end_ = QuantProjectSetupEnd::closed;
    QLabel *errorLine_ = nullptr;
    QWidget *holder_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QuantReplaySetupBody> body_;
    std::optional<QString> contentFor_;
    bool built_ = false;
    QPushButton *cancel_ = nullptr;
    QPushButton *done_ = nullptr;
};

// Opens the project setup over the host (the dashboard) for the section's
// source, one setup at a time per host. After it ends the source's player
// follows no more when its configuration moved; a model other than a
// project chosen in it is selected and the standalone setup opened on it.
QCoro::Task<void> showQuantProjectSetup(QWidget *host, FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                        std::function<void()> importReplayModel,
                                        std::function<QCoro::Task<void>()> showLegacySetup);

} // namespace tavrin
