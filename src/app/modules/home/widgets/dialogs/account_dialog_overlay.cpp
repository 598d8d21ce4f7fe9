/*
 * Passes the box, its sizing and a fixed inset to the shared box overlay, and finds an open
 * overlay again by its type.
 */
#include "app/modules/home/widgets/dialogs/account_dialog_overlay.h"

namespace tavrin {

AccountDialogOverlay::AccountDialogOverlay(QWidget *context, QWidget *box, Sizing boxSize)
    : BoxOverlay(context, box, std::move(boxSize), {.inset = inset, .endValue = QVariant(false)})
{
    setObjectName(QStringLiteral("accountDialogOverlay"));
}

AccountDialogOverlay *AccountDialogOverlay::topOf(const QWidget *window)
{
    return DialogOverlayCore::topOf<AccountDialogOverlay>(window);
}

} // namespace tavrin
