#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <exception>
#include <functional>

#include <memory>

class QStackedWidget;

namespace tavrin {

class PositionFundsView;
class PositionOrderTable;
class RefreshWhenShown;
class SectionTabs;

// The positions panel of the trade destination (and of the assets
// destination): tab and market rows over the order table or the funds
// lines, following `PositionsPanelState`. The host hands in the trade
// feedback dialog, the failure text of a request and the result dialog;
// the panel asks for quantities and stop prices in desktop dialogs.
class FullDesktopPositionsPanel : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(const QString &title, const QString &message, bool success)> feedback;
        std::function<QString(const std::exception &)> errorText;
        std::shared_ptr<PositionResultDialog> resultDialog;
    };

    FullDesktopPositionsPanel(PositionsPanelServices services, Hooks hooks, QWidget *parent = nullptr);
    ~FullDesktopPositionsPanel() override;

    PositionsPanelState &state() { return *state_; }
    SectionTabs *tabRow() const { return tabs_; }
    SectionTabs *marketRow() const { return markets_; }
    PositionOrderTable *table() const { return table_; }
    PositionFundsView *funds() const { return funds_; }

private:
    QCoro::Task<std::optional<QStringList>> ask(PositionDialogRequest request);
    void refresh();
    void refreshWhenShown();

    std::unique_ptr<PositionsPanelState> state_;
    SectionTabs *tabs_ = nullptr;
    SectionTabs *markets_ = nullptr;
    QStackedWidget *body_ = nullptr;
    PositionOrderTable *table_ = nullptr;
    PositionFundsView *funds_ = nullptr;
    // A big book changes many times a second: a panel nobody sees (a
    // hidden destination's) catches up once when it is shown again.
    RefreshWhenShown *shownRefresh_ = nullptr;
    // Live prices and pushed profits show, while something fades, on the
    // fade's next frame, in a window frame it paints anyway; what the
    // trader must see at once (rows, busy orders, tabs) shows at once.
    FrameRepaintGate movedFigures_{[this] { refreshWhenShown(); }, FrameRepaintGate::Folding::whileMoving};
    Subscription repaint_;
    Subscription menu_;
};

} // namespace tavrin
