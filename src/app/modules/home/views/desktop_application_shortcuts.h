#pragma once

#include "app/modules/home/controllers/desktop_shortcut_gate.h"
#include "app/utils/desktop/shortcuts/desktop_key_chord.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace tavrin {

class DesktopShortcutSettings;

// The application commands of the full-desktop workbench, bound to the
// chords the shortcut settings hold for them (rebuilt on every change of
// the settings). An application event filter: a first key-down of a bound
// chord, sent to the wrapped view or anything inside it, runs the command
// when the command is enabled (desktopCommandEnabled) and is then
// consumed; otherwise the key goes on to the focused view.
class DesktopApplicationShortcuts : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(const QString &commandId)>;

    struct Options {
        // The process's settings when null.
        DesktopShortcutSettings *settings = nullptr;
        // Whether the wrapped page is the current route; by default, while
        // it is visible and no dialog or modal window is over it.
        std::function<bool()> routeIsCurrent = {};
        // Whether the application is in the foreground; by default the
        // platform's application state.
        std::function<bool()> appActive = {};
    };

    DesktopApplicationShortcuts(QWidget *child, CommandHandler onCommand);
    DesktopApplicationShortcuts(QWidget *child, CommandHandler onCommand, Options options);
    ~DesktopApplicationShortcuts() override;

    const QHash<DesktopKeyChord, QString> &chordMap() const noexcept { return chords_; }
    // The context a key press would be judged in now.
    ShortcutContext currentContext() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    bool concerns(QObject *receiver) const;
    bool isComposing(const QWidget *focus) const;

    QPointer<QWidget> child_;
    CommandHandler onCommand_;
    Options options_;
    DesktopShortcutSettings &settings_;
    QHash<DesktopKeyChord, QString> chords_;
    QPointer<QWidget> composing_;
    Subscription settingsWatch_;
};

} // namespace tavrin
