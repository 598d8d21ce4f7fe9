#include "app/services/page/login_stamp_sync.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/log/log.h"
#include "app/utils/storage/key_value_store.h"

#include <exception>

namespace tavrin {

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

LoginStampSync::LoginStampSync(std::shared_ptr<ApiProvider> api, KeyValueStore &storage, DeviceIdSource deviceId)
    : api_(std::move(api)), storage_(&storage), deviceId_(std::move(deviceId))
{
}

LoginStampSync::~LoginStampSync() = default;

QString LoginStampSync::launchKey(const QString &userId)
{
    return QStringLiteral("page.loginLaunchDate.") + userId;
}

QString LoginStampSync::deviceKey(const QString &userId)
{
    return QStringLiteral("page.deviceInfoSentDate.") + userId;
}

QCoro::Task<void> LoginStampSync::run(std::optional<QString> signedInUserId)
{
    if (!signedInUserId || signedInUserId->isEmpty() || running_)
        co_return;
    const QString userId = *signedInUserId;
    const QString today = Clock::current().now().toUTC().toString(dayFormat);
    startDetached(storage_->write(launchKey(userId), today), QStringLiteral("storing the sign-in stamp"));
    const std::optional<JsonValue> reported = storage_->read(deviceKey(userId));
    if (reported && reported->isString() && reported->asString() == today)
        co_return;

    const AliveToken::Watch alive = alive_.watch();
    running_ = true;
    try {
        co_await report(userId, today);
    } catch (const std::exception &error) {
        Log::d(QStringLiteral("PageService: the device report failed: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!alive.expired())
        running_ = false;
}

QCoro::Task<void> LoginStampSync::report(QString userId, QString today)
{
    const AliveToken::Watch alive = alive_.watch();
    QString deviceId;
    if (deviceId_) {
        QCoro::Task<QString> pending = deviceId_();
        deviceId = co_await std::move(pending);
    }
    if (alive.expired() || deviceId.isEmpty())
        co_return;

    DeviceInfoDTO device;
    device.deviceId = DeviceId(deviceId);
    const std::shared_ptr<ApiProvider> api = api_;
    auto request = HttpUtil::runWithSilentErrors([api, device] { return api->publicSetDeviceInfo(device); });
    const ApiBaseResponseModel<DeviceStatDTO> answer = co_await std::move(request);
    if (alive.expired() || (answer.code != 200 && answer.code != 0))
        co_return;
    const QString stamp = answer.data.gmtStat ? answer.data.gmtStat->toUTC().toString(dayFormat) : today;
    startDetached(storage_->write(launchKey(userId), stamp), QStringLiteral("storing the sign-in stamp"));
    startDetached(storage_->write(deviceKey(userId), stamp), QStringLiteral("storing the device report stamp"));
}

} // namespace tavrin
