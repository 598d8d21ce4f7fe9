#pragma once

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_capture_state.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavrin {

class FinancialText;

// The body of the key-capture dialog: it holds the keyboard focus, takes
// every key event (Tab and the application's shortcuts included) and shows
// the captured chord or the rule it breaks.
class ShortcutCaptureBody : public QWidget {
    Q_OBJECT

public:
    ShortcutCaptureBody(const DesktopShortcutRegistry &registry, const DesktopShortcutCommand &command,
                        DesktopShortcutBindings draft, QWidget *parent = nullptr);

    ShortcutCaptureState &state() noexcept { return state_; }
    // "清除绑定".
    void clearBinding();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void updateConfirm();

    ShortcutCaptureState state_;
    QVBoxLayout *chordsBox_ = nullptr;
    QWidget *chords_ = nullptr;
    FinancialText *error_ = nullptr;
    Subscription pendingWatch_;
    Subscription errorWatch_;
};

// Shows the capture dialog for the command over the context's window: one
// chord, an empty list for "unbound", or nothing when cancelled.
QCoro::Task<std::optional<QList<DesktopKeyChord>>> showShortcutCaptureDialog(QWidget *context,
                                                                             const DesktopShortcutRegistry &registry,
                                                                             const DesktopShortcutCommand &command,
                                                                             DesktopShortcutBindings draft);

} // namespace tavrin
