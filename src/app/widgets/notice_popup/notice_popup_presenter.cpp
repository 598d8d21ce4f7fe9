/*
 * Keeps at most one pop-up open to match the observed item. A change of the item replaces or
 * closes the dialog silently, while a close by the user is reported through dismiss_. The closed_
 * connection tells the two apart: it is cut before the code closes a dialog itself.
 */
#include "app/widgets/notice_popup/notice_popup_presenter.h"

#include "app/services/notice/app_notice_presentation_service.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"

namespace tavrin {

NoticePopupPresenter::NoticePopupPresenter(const Observable<Item> &current, std::function<void()> dismiss,
                                           QWidget *window)
    : dismiss_(std::move(dismiss)), window_(window)
{
    subscription_ = current.subscribe([this](const Item &item) { show(item); });
    show(current());
}

NoticePopupPresenter::NoticePopupPresenter(std::shared_ptr<AppNoticePresentationService> service, QWidget *window)
    : NoticePopupPresenter(service->currentDialog(), [service = service.get()] { service->dismissCurrentDialog(); },
                           window)
{
    service_ = std::move(service);
}

NoticePopupPresenter::~NoticePopupPresenter()
{
    subscription_.cancel();
    closeQuietly();
}

void NoticePopupPresenter::show(const Item &item)
{
    // Items are compared by identity, so naming the shown one again does not reopen it.
    if (dialog_ && item && &dialog_->item() == item.get())
        return;
    closeQuietly();
    if (!item)
        return;
    auto *dialog = new NoticePopupDialog(item, window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    closed_ = QObject::connect(dialog, &QDialog::finished, dialog, [this] { closedByUser(); });
    dialog->open();
}

void NoticePopupPresenter::closeQuietly()
{
    // Closing emits finished, which would otherwise count as the user's dismissal.
    QObject::disconnect(closed_);
    if (NoticePopupDialog *dialog = dialog_.data()) {
        dialog_ = nullptr;
        dialog->close();
    }
}

void NoticePopupPresenter::closedByUser()
{
    QObject::disconnect(closed_);
    // Cleared before dismiss_, which may lead straight back into show() with the next item.
    dialog_ = nullptr;
    if (dismiss_)
        dismiss_();
}

} // namespace tavrin
