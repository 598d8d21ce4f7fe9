#include "app/services/notice/app_notice_presentation_service.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/models/notice/app_notice_presentation_dto.h"
#include "app/dataSdk/models/notice/cms_announcement_app_query_dto.h"
#include "app/localization/translation_locale.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"

#include <QLocale>

#include <exception>
#include <utility>

namespace tavrin {

namespace {

const QString kLoginPopup = QStringLiteral("loginPopup");
const QString kRealtimePopup = QStringLiteral("realtimePopup");
const QString kMarquee = QStringLiteral("marquee");

// What the announcement list is asked for: the first page of 20, for
// this application.
PageQuery<CmsAnnouncementAppQueryDTO> activeAnnouncementsQuery(const QString &locale)
{
    CmsAnnouncementAppQueryDTO query;
    query.locale = locale;
    query.platform = QStringLiteral("app");
    query.appVersion = QStringLiteral("64");
    query.limit = 20;
    return PageQuery<CmsAnnouncementAppQueryDTO>{.page = 1, .pageSize = 20, .query = std::move(query)};
}

} // namespace

AppNoticePresentationService::AppNoticePresentationService()
    : api_(DependencyContainer::instance().find<ApiProvider>()),
      receipts_(api_, KeyValueStore::defaultContainer())
{
}

AppNoticePresentationService::~AppNoticePresentationService() = default;

void AppNoticePresentationService::onInit()
{
    lifecycle_ = AppLifecycle::subscribe(*this);
}

void AppNoticePresentationService::onClose()
{
    lifecycle_.cancel();
    // Loads still under way apply and store nothing once the account is
    // retired.
    alive_.end();
}

QCoro::Task<void> AppNoticePresentationService::bootstrapAfterLogin(QString userId)
{
    const AliveToken::Watch alive = alive_.watch();
    userId_ = userId;
    receipts_.load(userId_);
    const QStringList waiting = receipts_.ids();
    readKeys_ = QSet<QString>(waiting.begin(), waiting.end());
    resetSessionPresentationState();
    co_await receipts_.flush(userId_);
    if (alive.expired())
        co_return;
    co_await loadActivePresentation(QStringLiteral("login"));
}

QCoro::Task<void> AppNoticePresentationService::loadActivePresentation(QString trigger)
{
    if (loading_) {
        reloadRequested_ = true;
        reloadTrigger_ = std::move(trigger);
        co_return;
    }
    const AliveToken::Watch alive = alive_.watch();
    loading_ = true;
    std::exception_ptr failure;
    try {
        co_await loadOnce();
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    loading_ = false;
    replayRequestedLoad();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AppNoticePresentationService::loadOnce()
{
    const AliveToken::Watch alive = alive_.watch();
    co_await receipts_.flush(userId_);
    if (alive.expired())
        co_return;
    const std::shared_ptr<ApiProvider> api = api_;
    const auto answer = co_await api->cmsAnnouncementGetList(activeAnnouncementsQuery(locale()));
    if (alive.expired())
        co_return;
    applyPresentation(AppNoticePresentationDTO::fromAnnouncements(answer.data.items));
}

void AppNoticePresentationService::replayRequestedLoad()
{
    if (!reloadRequested_)
        return;
    QString trigger = std::exchange(reloadTrigger_, QStringLiteral("refresh"));
    reloadRequested_ = false;
    startDetached(loadActivePresentation(std::move(trigger)), QStringLiteral("a requested reload of the notices"));
}

QCoro::Task<void> AppNoticePresentationService::refreshIfNeeded()
{
    co_await loadActivePresentation(QStringLiteral("resume"));
}

void AppNoticePresentationService::dismissCurrentDialog()
{
    dialogs_.dismissCurrent();
}

void AppNoticePresentationService::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
        wasInBackground_ = true;
        return;
    case AppLifecycleState::resumed:
        if (!wasInBackground_ || !userId_)
            return;
        wasInBackground_ = false;
        // Each return from the background may show a login pop-up again
        // (one with a new identity key: the queue keeps the old keys).
        loginPopupShown_ = false;
        startDetached(refreshIfNeeded(), QStringLiteral("the notices' refresh on resume"));
        return;
    case AppLifecycleState::detached:
        return;
    }
}

void AppNoticePresentationService::applyPresentation(const AppNoticePresentationDTO &presentation)
{
    const Items login = unread(presentation.byChannel(kLoginPopup));
    if (!login.isEmpty() && !loginPopupShown_) {
        loginPopupShown_ = true;
        dialogs_.enqueue(login.first().withFallbackChannel(kLoginPopup));
    }
    const Items realtime = unread(presentation.byChannel(kRealtimePopup));
    if (!realtime.isEmpty())
        dialogs_.enqueue(realtime.first().withFallbackChannel(kRealtimePopup));
    marqueeItems_ = unread(presentation.byChannel(kMarquee));
    selectNextMarquee();
}

AppNoticePresentationService::Items AppNoticePresentationService::unread(const Items &items) const
{
    Items kept;
    for (const AppNoticePresentationItemDTO &item : items) {
        if (!item.isRead && !readKeys_.contains(item.identityKey()))
            kept.append(item);
    }
    return kept;
}

void AppNoticePresentationService::selectNextMarquee()
{
    if (marqueeItems_.isEmpty()) {
        currentMarquee_ = nullptr;
        return;
    }
    currentMarquee_ =
        std::make_shared<const AppNoticePresentationItemDTO>(marqueeItems_.first().withFallbackChannel(kMarquee));
}

void AppNoticePresentationService::resetSessionPresentationState()
{
    dialogs_.reset();
    marqueeItems_.clear();
    reloadRequested_ = false;
    reloadTrigger_ = QStringLiteral("refresh");
    loginPopupShown_ = false;
    wasInBackground_ = false;
    currentMarquee_ = nullptr;
}

QString AppNoticePresentationService::locale()
{
    if (const std::optional<AppLocale> current = TranslationLocale::current())
        return current->languageCode();
    // AppLocale gives obsolete codes in their current form.
    return AppLocale::fromQLocale(QLocale::system()).languageCode();
}

} // namespace tavrin
