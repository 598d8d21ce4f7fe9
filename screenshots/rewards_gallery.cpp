#include "screenshots/rewards_gallery.h"

#include <QCoroTask>

#include "app/config/app_config.h"
#include "app/localization/key_translator.h"
#include "app/widgets/dialogs/permission_tips_dialog.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/reward/reward_notification_host.h"
#include "app/widgets/reward/reward_notification_overlay.h"
#include "app/widgets/reward/reward_notification_widget.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A page with a reward card that has rolled in over the one before and the
// tip dialog laid on it as a panel.
class RewardsPage : public QWidget {
public:
    explicit RewardsPage(const ScreenContext &context)
    {
        // The cards' titles are translation keys.
        KeyTranslator::install();
        AppConfig::setStaticResourceOrigin(context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
        overlay_ = new RewardNotificationOverlay(this, {});
        OrderCommissionDTO first;
        first.type = 5;
        OrderCommissionDTO second;
        const QString origin = AppConfig::staticResourceOrigin();
        previous_ = new RewardNotificationWidget(QString(), RewardNotificationHost::titleOf(first),
                                                 Decimal::parse(QStringView(u"18.4")), overlay_);
        current_ = new RewardNotificationWidget(origin + QStringLiteral("/demo/avatar_2.png"),
                                                RewardNotificationHost::titleOf(second),
                                                Decimal::parse(QStringView(u"1250.759")), overlay_);
        for (RewardNotificationWidget *card : {previous_, current_}) {
            card->hide();
            connect(card, &RewardNotificationWidget::changed, overlay_, qOverload<>(&QWidget::update));
        }
        overlay_->setCards(previous_, current_, 1.0);

        dialog_ = new PermissionTipsDialog(QStringLiteral("无法访问相册"),
                                           QStringLiteral("您已关闭照片访问权限，建议允许访问「所有照片」"), this);
        dialog_->setWindowFlags(Qt::Widget);
        dialog_->setAutoFillBackground(true);
        dialog_->show();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        overlay_->setGeometry(rect());
        overlay_->raise();
        dialog_->adjustSize();
        dialog_->move((width() - dialog_->width()) / 2, (height() - dialog_->height()) / 2);
    }

private:
    RewardNotificationOverlay *overlay_;
    RewardNotificationWidget *previous_;
    RewardNotificationWidget *current_;
    PermissionTipsDialog *dialog_;
};

} // namespace

std::unique_ptr<QWidget> rewardsGallery(const ScreenContext &context)
{
    // The avatar is fetched before the card is built, so that every picture
    // shows it rather than the placeholder of a load still under way.
    const QUrl avatar(context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash) +
                      QStringLiteral("/demo/avatar_2.png"));
    QCoro::waitFor(NetworkImageLoader::shared().load(avatar));
    return std::make_unique<DesktopRootFrame>(new RewardsPage(context));
}

} // namespace tavrin
