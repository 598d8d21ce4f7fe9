#pragma once

#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"
#include "app/utils/reactive/subscription.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class AppNoticePresentationService;

// Shows the pop-up a field names, one at a time, over a window: a new
// NoticePopupDialog for each item it takes, closed again when the field is
// emptied. When the user closes a pop-up, dismiss tells the field's owner,
// which then names the next one.
class NoticePopupPresenter {
public:
    using Item = std::shared_ptr<const AppNoticePresentationItemDTO>;

    // The field must outlive the presenter.
    NoticePopupPresenter(const Observable<Item> &current, std::function<void()> dismiss, QWidget *window);
    // The pop-ups of the service's currentDialog, closed by its
    // dismissCurrentDialog; the presenter keeps the service.
    NoticePopupPresenter(std::shared_ptr<AppNoticePresentationService> service, QWidget *window);
    // Closes the pop-up shown without telling the owner.
    ~NoticePopupPresenter();
    NoticePopupPresenter(const NoticePopupPresenter &) = delete;
    NoticePopupPresenter &operator=(const NoticePopupPresenter &) = delete;

    // The pop-up open now, or none.
    NoticePopupDialog *dialog() const { return dialog_; }

private:
    void show(const Item &item);
    void closeQuietly();
    void closedByUser();

    std::shared_ptr<AppNoticePresentationService> service_;
    std::function<void()> dismiss_;
    QPointer<QWidget> window_;
    QPointer<NoticePopupDialog> dialog_;
    QMetaObject::Connection closed_;
    Subscription subscription_;
};

} // namespace tavrin
