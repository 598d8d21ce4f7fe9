/*
 * Asks for the final confirmation in one of two forms, a settings dialog on the desktop and a card
 * over the page otherwise, chosen in open(). Both work on the same controller and use its
 * isLoading as the gate: confirming starts the deletion as a detached task, and while that runs
 * neither button does anything. Cancelling goes through the controller's backPersonal(), which
 * receives a callback that closes the dialog. Each form subscribes to isLoading to show progress
 * on its confirm button.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_confirm_dialog.h"

#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"
#include "app/modules/settings/widgets/settings_dialog_button.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kButtonHeight = 46;

void startDeletion(const std::shared_ptr<DeleteAccountLogic> &logic)
{
    startDetached(logic->deleteAccount(), QStringLiteral("Account deletion"));
}

QDialog *openDesktop(std::shared_ptr<DeleteAccountLogic> logic, QWidget *anchor)
{
    // The callbacks in the settings are made before the dialog exists, so they share this holder,
    // which is filled right after construction. The QPointer inside becomes null when the dialog
    // is deleted, so a late close request does nothing.
    const auto dialog = std::make_shared<QPointer<SettingsDesktopConfirmDialog>>();
    const DeleteAccountLogic *controller = logic.get();
    SettingsDesktopConfirmDialog::Settings settings{
        lineIcon(Icon::warning),
        keyText(QStringLiteral("deleteAccount_tip_confirmTitle")),
        keyText(QStringLiteral("deleteAccount_tip_confirm")),
        keyText(QStringLiteral("deleteAccount_confirmBtn")),
        [logic] {
            // A second press during the request is dropped, so one dialog does not send two
            // deletions at a time.
            if (!logic->isLoading()())
                startDeletion(logic);
        },
        keyText(QStringLiteral("Cancel")),
        [logic, dialog] {
            if (logic->isLoading()())
                return;
            logic->backPersonal([dialog] {
                if (*dialog)
                    (*dialog)->reject();
            });
        }};
    auto *shown = new SettingsDesktopConfirmDialog(std::move(settings), anchor);
    *dialog = shown;
    // Closing deletes the dialog, and that deletion is what empties the shared pointer and ends
    // the subscription below.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    // While the request runs the label says so; the subscription ends with
    // the dialog.
    auto *label = new Subscription(controller->isLoading().subscribe([shown](bool loading) {
        const QString text = keyText(QStringLiteral("deleteAccount_confirmBtn"));
        shown->confirmButton()->labelText()->setSourceText(loading ? text + QStringLiteral("...") : text);
    }));
    // The subscription lives on the heap because it must outlast this function; the dialog's
    // destroyed signal is its one point of release.
    QObject::connect(shown, &QObject::destroyed, [label] { delete label; });
    shown->open();
    return shown;
}

} // namespace

DeleteAccountConfirmDialog::DeleteAccountConfirmDialog(std::shared_ptr<DeleteAccountLogic> logic, QWidget *anchor)
    : LoginOverlayDialog(maxWidth, anchor), logic_(std::move(logic))
{
    // With the close button hidden, and Escape and taps beside the card swallowed below, the user
    // leaves through the two buttons.
    closeButton()->hide();
    const QPointer<DeleteAccountConfirmDialog> self(this);
    // The callbacks hold their own shared pointer to the controller: cancelling drops it from the
    // container, and it must stay alive until the callback has returned. For the dialog they use
    // the guarded self, which may be gone by then.
    const auto controller = logic_;
    confirm_ = new SettingsDialogButton(SettingsDialogButton::Kind::filledError,
                                        keyText(QStringLiteral("deleteAccount_confirmBtn")), {0, kButtonHeight},
                                        [controller] {
                                            if (!controller->isLoading()())
                                                startDeletion(controller);
                                        },
                                        card());
    // Like the desktop dialog's, Cancel rests while the request runs: a
    // deletion the user thinks cancelled could still succeed behind them.
    cancel_ = new SettingsDialogButton(SettingsDialogButton::Kind::outlined, keyText(QStringLiteral("Cancel")),
                                       {0, kButtonHeight}, [controller, self] {
                                           if (controller->isLoading()())
                                               return;
                                           controller->backPersonal([self] {
                                               if (self)
                                                   self->reject();
                                           });
                                       },
                                       card());
    // A child of the button but in no layout, so showLoading() has to position it.
    spinner_ = new ProgressRing(confirm_);
    spinner_->setFixedSize(18, 18);
    spinner_->hide();

    auto *icon = new QLabel(card());
    // applyTheme() finds the label by this name; change both together.
    icon->setObjectName(QStringLiteral("deleteAccountConfirmIcon"));
    icon->setAlignment(Qt::AlignCenter);
    const int iconSide = deletion::scaled(64);
    // This fixed height is also the side applyTheme() reads back to size the pixmap.
    icon->setFixedHeight(iconSide);
    auto *title = deletion::pageTitle(keyText(QStringLiteral("deleteAccount_tip_confirmTitle")));
    title->setParent(card());
    auto *text = deletion::mutedText(keyText(QStringLiteral("deleteAccount_tip_confirm")), 0.7);
    text->setParent(card());
    content()->addWidget(icon);
    content()->addSpacing(12);
    content()->addWidget(title);
    content()->addSpacing(8);
    content()->addWidget(text);
    content()->addSpacing(deletion::scaled(40));
    content()->addWidget(confirm_);
    content()->addSpacing(deletion::scaled(8));
    content()->addWidget(cancel_);
    loading_ = logic_->isLoading().subscribe([this](bool loading) { showLoading(loading); });
    // Sets the starting state by hand, so a dialog opened while a request is already running shows
    // the spinner.
    showLoading(logic_->isLoading()());
    // Must follow the creation of the icon label, which gets its first pixmap here.
    applyTheme();
}

DeleteAccountConfirmDialog::~DeleteAccountConfirmDialog() = default;

// Returns at once without waiting for an answer. Both forms delete themselves on closing, so a
// caller that keeps the pointer needs to guard it.
QDialog *DeleteAccountConfirmDialog::open(std::shared_ptr<DeleteAccountLogic> logic, QWidget *anchor, bool desktop)
{
    if (desktop)
        return openDesktop(std::move(logic), anchor);
    auto *dialog = new DeleteAccountConfirmDialog(std::move(logic), anchor);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified because this class's own static open() hides the one of QDialog.
    dialog->QDialog::open();
    return dialog;
}

void DeleteAccountConfirmDialog::showLoading(bool loading)
{
    confirm_->labelText()->setVisible(!loading);
    spinner_->setVisible(loading);
    // Centres the spinner on the button: at 300 by 46 with a spinner of 18 it lands at (141, 14).
    spinner_->move((confirm_->width() - spinner_->width()) / 2, (confirm_->height() - spinner_->height()) / 2);
}

void DeleteAccountConfirmDialog::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the card changes nothing.
    event->accept();
}

void DeleteAccountConfirmDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape, which would close the dialog without going through
    // backPersonal() and even during a running request.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    LoginOverlayDialog::keyPressEvent(event);
}

void DeleteAccountConfirmDialog::resizeEvent(QResizeEvent *event)
{
    LoginOverlayDialog::resizeEvent(event);
    // The button's width may have changed, so the spinner is centred again with the visibility it
    // already has.
    showLoading(logic_->isLoading()());
}

void DeleteAccountConfirmDialog::applyTheme()
{
    LoginOverlayDialog::applyTheme();
    // Finds nothing when called before the label exists; then just the base class is themed.
    if (auto *icon = findChild<QLabel *>(QStringLiteral("deleteAccountConfirmIcon"))) {
        const int side = icon->height();
        icon->setPixmap(tintedIcon(lineIcon(Icon::errorOutline, side), {side, side},
                                   ColorSchemeExtension::errorColor(this), devicePixelRatioF()));
    }
}

} // namespace tavrin
