/*
 * Shows the user's avatar, clipped to a rounded square, and falls back to a person glyph while no
 * picture is held. The avatar address comes from a state object seeded with the stored id and
 * avatar; each change it reports drops the current picture and starts a new asynchronous load. A
 * generation counter shared with the running loads decides which result may still be shown.
 * Painting only reads the finished image, so it never waits for the network.
 */
#include "app/modules/home/widgets/bars/desktop_profile_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/home_icons.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavrin {

DesktopProfileButton::Services DesktopProfileButton::Services::app()
{
    Services services;
    // Without a user service the id and avatar stay unset and the store stays null, so the
    // constructor follows no writes.
    if (const auto users = DependencyContainer::instance().tryFind<UserInfoService>()) {
        services.userId = users->getOne(UserStoreKey::id);
        services.avatar = users->getOne(UserStoreKey::avatar);
        services.store = &users->storage();
    }
    services.loadImage = [](QUrl url) { return NetworkImageLoader::shared().load(std::move(url)); };
    return services;
}

DesktopProfileButton::DesktopProfileButton(Services services, QWidget *parent)
    : QToolButton(parent), services_(std::move(services)), state_(services_.userId, services_.avatar)
{
    setObjectName(QStringLiteral("desktop-profile-avatar"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(fullDesktopText(QStringLiteral("我的账户")));
    if (services_.store)
        watches_ = state_.watch(*services_.store);
    // The subscription handles later changes; the call below it shows the address the state
    // already holds.
    watches_.push_back(state_.avatarUrl().subscribe([this](const QString &url) { showAvatar(url); }));
    showAvatar(state_.avatarUrl()());
}

void DesktopProfileButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setToolTip(fullDesktopText(QStringLiteral("我的账户")));
}

DesktopProfileButton::~DesktopProfileButton()
{
    // Makes the number held by every pending load stale, so a load that finishes during or after
    // destruction leaves the image alone.
    ++*generation_;
    watches_.clear();
}

void DesktopProfileButton::showAvatar(const QString &url)
{
    // The old picture goes at once, so an empty or failing new address shows the glyph and not the
    // previous avatar.
    image_ = QImage();
    update();
    // Counted before the early return, so an emptied address also outdates a load that is still
    // running.
    const quint64 generation = ++*generation_;
    if (url.isEmpty() || !services_.loadImage)
        return;
    // The lambda captures nothing: its arguments are copied into the coroutine frame, whereas
    // captures would die with the temporary lambda at the first suspension.
    startDetached(
        [](QPointer<DesktopProfileButton> self, std::shared_ptr<quint64> current, quint64 mine,
           QCoro::Task<QImage> load) -> QCoro::Task<void> {
            QImage image = co_await std::move(load);
            // With two quick changes, load 1 finds the counter at 2 and is dropped, whichever of
            // the two finishes first.
            if (!self || *current != mine)
                co_return;
            self->image_ = std::move(image);
            self->update();
        }(this, generation_, generation, services_.loadImage(QUrl(url))),
        QStringLiteral("profile avatar"));
}

void DesktopProfileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px outline on pixel centres, so it stays sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    if (!image_.isNull()) {
        paintCoverImage(painter, clip, image_);
    } else {
        if (underMouse())
            painter.fillPath(clip, FullDesktopPalette::selected(this));
        const QSize glyph(18, 18);
        painter.drawPixmap(QPoint((width() - glyph.width()) / 2, (height() - glyph.height()) / 2),
                           tintedIcon(homeIcon(Icon::person), glyph,
                                      underMouse() ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this),
                                      devicePixelRatioF()));
    }
    // The outline comes last so that neither picture nor hover fill covers it.
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

} // namespace tavrin
