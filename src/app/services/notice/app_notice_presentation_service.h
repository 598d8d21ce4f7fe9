#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/services/notice/notice_dialog_queue.h"
#include "app/services/notice/pending_read_receipts.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

struct AppNoticePresentationDTO;

// What the terminal presents of the operator's announcements on its own,
// for one signed-in account: at most one login pop-up per sign-in (and
// again after each return from the background), realtime pop-ups one at a
// time, and the item of the marquee bar. It loads the active announcements
// after sign-in and on every return from the background, and first sends
// the read receipts that earlier runs could not deliver.
//
// Made and registered at sign-in; its start observes the application's
// life cycle until it is removed from the container. UI thread only.
class AppNoticePresentationService : public Lifecycle, public AppLifecycleObserver {
public:
    using Item = NoticeDialogQueue::Item;

    // Takes the registered API client and the process-wide key-value store.
    AppNoticePresentationService();
    ~AppNoticePresentationService() override;

    // The pop-up to show now, or none; a pop-up view shows it and calls
    // dismissCurrentDialog when the user closes it.
    const Observable<Item> &currentDialog() const noexcept { return dialogs_.current(); }
    // The item of the marquee bar, or none.
    const Observable<Item> &currentMarquee() const noexcept { return currentMarquee_; }

    // The start of a sign-in: the account's waiting receipts (treated as
    // read from now on), a fresh presentation, the receipts sent, then the
    // first load.
    QCoro::Task<void> bootstrapAfterLogin(QString userId);
    // One load of the announcements ("login", "resume" or "refresh"). A
    // call while a load runs returns at once and asks for one more load
    // when it ends, under the latest trigger. A failed request leaves what
    // is presented as it was and reaches the caller.
    QCoro::Task<void> loadActivePresentation(QString trigger);
    QCoro::Task<void> refreshIfNeeded();
    // The pop-up shown was closed: frees it and shows the next one queued.
    void dismissCurrentDialog();

    void didChangeAppLifecycleState(AppLifecycleState state) override;

protected:
    void onInit() override;
    void onClose() override;

private:
    using Items = QList<AppNoticePresentationItemDTO>;

    QCoro::Task<void> loadOnce();
    void applyPresentation(const AppNoticePresentationDTO &presentation);
    Items unread(const Items &items) const;
    void selectNextMarquee();
    void resetSessionPresentationState();
    void replayRequestedLoad();
    static QString locale();

    std::shared_ptr<ApiProvider> api_;
    PendingReadReceipts receipts_;
    NoticeDialogQueue dialogs_;
    Observable<Item> currentMarquee_;
    Items marqueeItems_;
    QSet<QString> readKeys_;
    std::optional<QString> userId_;
    bool loading_ = false;
    bool reloadRequested_ = false;
    QString reloadTrigger_ = QStringLiteral("refresh");
    bool loginPopupShown_ = false;
    bool wasInBackground_ = false;
    Subscription lifecycle_;
    AliveToken alive_;
};

} // namespace tavrin
