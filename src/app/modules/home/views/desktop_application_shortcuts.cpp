/*
 * Turns key presses sent through the application into workbench commands. rebuild() keeps the
 * chord map in step with the settings, and eventFilter() looks up the chord of a press that
 * concerns the wrapped view, then asks whether the command is enabled in the context of that
 * moment. Input method events are only watched, to know which widget is composing text. A press is
 * consumed only when it matched an enabled command.
 */
#include "app/modules/home/views/desktop_application_shortcuts.h"

#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tavrin {

namespace {

// The kind of input that holds the focus: the nearest code editor or
// editable text field enclosing the focused view.
ShortcutFocus focusKind(const QWidget *focus)
{
    // Climbs from the focused widget up to and including its window. A read-only field does not
    // end the climb, so an editor around it can still decide; without a focused widget the result
    // is none.
    for (const QWidget *w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<const QsciScintilla *>(w))
            return ShortcutFocus::codeEditor;
        if (const auto *line = qobject_cast<const QLineEdit *>(w); line && !line->isReadOnly())
            return ShortcutFocus::textField;
        if (const auto *text = qobject_cast<const QTextEdit *>(w); text && !text->isReadOnly())
            return ShortcutFocus::textField;
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w); plain && !plain->isReadOnly())
            return ShortcutFocus::textField;
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w); spin && !spin->isReadOnly())
            return ShortcutFocus::textField;
        if (w->isWindow())
            break;
    }
    return ShortcutFocus::none;
}

} // namespace

DesktopApplicationShortcuts::DesktopApplicationShortcuts(QWidget *child, CommandHandler onCommand)
    : DesktopApplicationShortcuts(child, std::move(onCommand), Options())
{
}

// settings_ is chosen from options_, not from the moved-from parameter, so options_ must stay
// declared before settings_.
DesktopApplicationShortcuts::DesktopApplicationShortcuts(QWidget *child, CommandHandler onCommand, Options options)
    : QObject(child),
      child_(child),
      onCommand_(std::move(onCommand)),
      options_(std::move(options)),
      settings_(options_.settings ? *options_.settings : DesktopShortcutSettings::instance())
{
    settingsWatch_ = settings_.value().subscribe([this](const DesktopShortcutBindings &) { rebuild(); });
    // The map is filled before the filter goes in, so the first key press already finds its chord.
    rebuild();
    qApp->installEventFilter(this);
}

DesktopApplicationShortcuts::~DesktopApplicationShortcuts()
{
    // qApp is null once the application object is gone, and there is then no filter to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

void DesktopApplicationShortcuts::rebuild()
{
    chords_ = applicationChordMap(settings_.registry(), settings_.value()());
}

bool DesktopApplicationShortcuts::concerns(QObject *receiver) const
{
    // Qt passes a key press to the native window object before the widget, and the filter sees
    // both. Only the delivery to a widget counts.
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    if (!widget || !child_)
        return false;
    const auto inside = [this](const QWidget *w) { return w == child_ || child_->isAncestorOf(w); };
    // Keys of a view outside the wrapped one that climb to the window are
    // not the wrapped view's.
    if (const QWidget *focus = QApplication::focusWidget(); focus && focus->window() == child_->window())
        return inside(focus) && (inside(widget) || widget == child_->window());
    // Reached when no widget has the focus or the focus lies in another window; the receiver alone
    // then decides.
    return inside(widget) || widget == child_->window();
}

bool DesktopApplicationShortcuts::isComposing(const QWidget *focus) const
{
    // Focus and composition may sit on different levels of one input, such as a spin box and its
    // inner line edit, so either may enclose the other.
    return composing_ && focus && (composing_ == focus || composing_->isAncestorOf(focus) || focus->isAncestorOf(composing_));
}

ShortcutContext DesktopApplicationShortcuts::currentContext() const
{
    ShortcutContext context;
    // A count, not a flag: going from 2 suspensions to 1 still leaves the shortcuts suspended.
    context.suspended = settings_.suspensions() > 0;
    if (options_.routeIsCurrent) {
        context.routeIsCurrent = options_.routeIsCurrent();
    } else {
        context.routeIsCurrent = child_ && child_->isVisible() && !QApplication::activeModalWidget() &&
                                 !FullDesktopDialogRoute::topOf(child_->window());
    }
    context.appActive = options_.appActive ? options_.appActive()
                                           : QGuiApplication::applicationState() == Qt::ApplicationActive;
    const QWidget *focus = QApplication::focusWidget();
    context.focus = focusKind(focus);
    context.composing = isComposing(focus);
    return context;
}

bool DesktopApplicationShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        // Remember which input runs a composition until it commits.
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            // Non-empty preedit text marks a running composition. An empty one ends it only for
            // the widget that was composing, so an event at another widget leaves the mark alone.
            if (!input->preeditString().isEmpty())
                composing_ = widget;
            else if (composing_ == widget)
                composing_ = nullptr;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || !concerns(watched))
        return false;
    const auto chord = DesktopKeyChord::fromEvent(*static_cast<QKeyEvent *>(event));
    if (!chord)
        return false;
    const auto command = chords_.constFind(*chord);
    if (command == chords_.cend() || !desktopCommandEnabled(currentContext(), *chord))
        return false;
    // The id is copied before the handler runs, because a command that changes the settings leads
    // to rebuild(), which replaces the map and invalidates the iterator.
    const QString id = command.value();
    if (onCommand_)
        onCommand_(id);
    return true;
}

} // namespace tavrin
