/*
 * Asks the user to press a new key combination for one command and returns the chosen chords. The
 * body widget takes key events before the window's shortcuts can and passes them to its capture
 * state; changes in that state redraw the keycaps and the error and switch the confirm button.
 * showShortcutCaptureDialog wraps the body in a dialog, adds a button to clear the binding, and
 * waits for the result.
 */
#include "app/modules/home/widgets/shortcut_editor/shortcut_capture_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_error_text.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_keycap.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "theme/desktop_dialog_role_colors.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QRgb accent = desktopRoleColors(Brightness::dark).filledAction;

// Keeps a click beside the capture dialog from ending it: the capture ends
// only by its own buttons, its close button or Escape.
class BarrierClickGuard : public QObject {
public:
    // The route is also the guard's parent, so the guard is deleted with it and needs no owner of
    // its own.
    BarrierClickGuard(FullDesktopDialogRoute *route) : QObject(route), route_(route) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == route_ && event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            // Returning true swallows a press outside the frame before the route sees it. A press
            // inside goes on as usual.
            if (!route_->frame()->geometry().contains(press->position().toPoint()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FullDesktopDialogRoute *route_;
};
constexpr QRgb danger = desktopDialogRoleColors(Brightness::dark).settingsError;

// Starts at the parent and climbs until it meets a dialog frame. The result is null while the body
// is not in a dialog, so callers have to test it.
FullDesktopDialogFrame *frameOf(QWidget *widget)
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *frame = qobject_cast<FullDesktopDialogFrame *>(up))
            return frame;
    }
    return nullptr;
}

void colour(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

ShortcutCaptureBody::ShortcutCaptureBody(const DesktopShortcutRegistry &registry,
                                         const DesktopShortcutCommand &command, DesktopShortcutBindings draft,
                                         QWidget *parent)
    : QWidget(parent), state_(registry, command, std::move(draft))
{
    setObjectName(QStringLiteral("shortcut-capture-body"));
    // Keys reach the capture only while this widget has the focus, so it must be able to take it.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    layout->addWidget(new FinancialText(
        command.label, {.style = shortcutTextStyle(13, 600)}, this));
    auto *hint = new FinancialText(QStringLiteral("请按下新的组合键。Esc 取消，清除可取消绑定。"), {.softWrap = true}, this);
    hint->setObjectName(QStringLiteral("shortcut-capture-hint"));
    layout->addWidget(hint);
    chordsBox_ = new QVBoxLayout;
    chordsBox_->setContentsMargins(0, 4, 0, 4);
    layout->addLayout(chordsBox_);
    error_ = new FinancialText(QString(), {.softWrap = true, .translate = false}, this);
    error_->setObjectName(QStringLiteral("shortcut-capture-error"));
    layout->addWidget(error_);

    pendingWatch_ = state_.pendingChords().subscribe([this](const auto &) { refresh(); });
    errorWatch_ = state_.errorCode().subscribe([this](const auto &) { refresh(); });
    // Draws the first state. The body is normally not in a frame yet, so the confirm button is
    // left alone here and showEvent sets it later.
    refresh();
}

void ShortcutCaptureBody::clearBinding()
{
    state_.clear();
    // Clicking the clear button can move the focus to it, so the focus is taken back for the next
    // key press to be captured.
    setFocus(Qt::OtherFocusReason);
}

// Runs for a change in the chords or in the error, and redraws both from the state. Without an
// error code the label is emptied and hidden, so it takes no room.
void ShortcutCaptureBody::refresh()
{
    // The old keycaps go later, once control is back in the event loop, as this can run in the
    // middle of a key event.
    if (chords_)
        chords_->deleteLater();
    chords_ = ShortcutKeycap::row(state_.shownChords(), this);
    chordsBox_->addWidget(chords_);
    const std::optional<QString> code = state_.errorCode()();
    error_->setSourceText(code ? shortcutErrorText(*code) : QString());
    error_->setVisible(code.has_value());
    colour(error_, QColor::fromRgba(danger));
    updateConfirm();
}

void ShortcutCaptureBody::updateConfirm()
{
    if (FullDesktopDialogFrame *frame = frameOf(this))
        frame->confirmButton()->setEnabled(state_.confirmEnabled());
}

// Keys are taken here rather than in keyPressEvent because QWidget::event uses Tab to move the
// focus first; this way Tab reaches the capture state too.
bool ShortcutCaptureBody::event(QEvent *event)
{
    switch (event->type()) {
    // Accepting the override makes Qt deliver the key as an ordinary press, which then arrives in
    // the case below.
    case QEvent::ShortcutOverride:
        // No shortcut of the window sees a key the capture wants.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A cancelling key closes the dialog through its own dismiss path, so it ends just as it
        // would by the button. The event is accepted in either case, so parent widgets don't
        // handle the same key again.
        if (state_.handleKey(*key) == ShortcutCaptureState::KeyOutcome::cancel) {
            if (FullDesktopDialogFrame *frame = frameOf(this))
                frame->pressDismiss();
        }
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void ShortcutCaptureBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // By now the body sits in its frame, so the button can get the state that the constructor
    // could not give it.
    updateConfirm();
    // After the dialog has placed its own first focus.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::PopupFocusReason); }, Qt::QueuedConnection);
}

void ShortcutCaptureBody::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A style change can replace the label's palette, so the error colour is put back.
    if (event->type() == QEvent::StyleChange)
        colour(error_, QColor::fromRgba(danger));
}

// A result without a value means the dialog ended unconfirmed, while an empty list is a confirmed
// answer with no keys. Callers must keep the two apart, or cancelling would look like removing the
// binding.
QCoro::Task<std::optional<QList<DesktopKeyChord>>> showShortcutCaptureDialog(QWidget *context,
                                                                             const DesktopShortcutRegistry &registry,
                                                                             const DesktopShortcutCommand &command,
                                                                             DesktopShortcutBindings draft)
{
    auto *body = new ShortcutCaptureBody(registry, command, std::move(draft));
    // The button and the dialog's callbacks hold this guarded pointer instead of the raw one, so a
    // call after the body is gone finds null.
    QPointer<ShortcutCaptureBody> watched(body);
    auto *clear = new QPushButton(fullDesktopText(QStringLiteral("清除绑定")));
    clear->setObjectName(QStringLiteral("shortcut-capture-clear"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    QObject::connect(clear, &QPushButton::clicked, body, [watched] {
        if (watched)
            watched->clearBinding();
    });

    FullDesktopDialogSpec spec;
    spec.maxWidth = 420;
    spec.title = QStringLiteral("编辑快捷键");
    spec.body = body;
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmLabel = QStringLiteral("确定");
    spec.accentColor = QColor::fromRgba(accent);
    spec.leading = singleScaleBoxIcon(Icon::keyboard, Qt::black, 48);
    spec.confirmButtonKey = QStringLiteral("shortcut-capture-save");
    spec.extraActions = {clear};
    spec.canConfirm = [watched] { return watched && watched->state().confirmEnabled(); };
    // Run for the confirmed result. If the body is gone or no chords are pending, the list is
    // empty.
    const FullDesktopDialog<QList<DesktopKeyChord>> dialog(std::move(spec), [watched] {
        return watched ? watched->state().pendingChords()().value_or(QList<DesktopKeyChord>{})
                       : QList<DesktopKeyChord>{};
    });
    QCoro::Task<std::optional<QList<DesktopKeyChord>>> shown = dialog.open(context);
    // The route is up now (the task runs to its first wait at once). Its
    // barrier dims what lies under it only without the style sheet's dialog
    // background.
    if (QWidget *window = context ? context->window() : nullptr) {
        // Another dialog may already have its route in this window, so the last child found is
        // taken as the one just opened.
        const auto routes = window->findChildren<FullDesktopDialogRoute *>(QString(), Qt::FindDirectChildrenOnly);
        if (!routes.isEmpty()) {
            FullDesktopDialogRoute *route = routes.last();
            route->setStyleSheet(QStringLiteral("#fullDesktopDialogRoute { background: transparent; }"));
            route->installEventFilter(new BarrierClickGuard(route));
        }
    }
    co_return co_await std::move(shown);
}

} // namespace tavrin
