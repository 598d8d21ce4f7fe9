#pragma once

#include "app/modules/home/controllers/profile_avatar_state.h"

#include <QCoroTask>
#include <QImage>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

class KeyValueStore;

// The profile button of the top bar ("desktop-profile-avatar"): a 30 x 30
// bordered box with the user's avatar cropped to fill it, or a person glyph
// while there is none, it loads or it failed.
class DesktopProfileButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int side = 30;
    using ImageLoad = std::function<QCoro::Task<QImage>(QUrl)>;

    struct Services {
        // The stored user id and avatar at set-up.
        std::optional<JsonValue> userId;
        std::optional<JsonValue> avatar;
        // The store whose writes of both keys are followed; null: none.
        KeyValueStore *store = nullptr;
        ImageLoad loadImage;

        // The stored user of the application, images from the network.
        static Services app();
    };

    explicit DesktopProfileButton(Services services, QWidget *parent = nullptr);
    ~DesktopProfileButton() override;

    const ProfileAvatarState &avatar() const noexcept { return state_; }
    bool showsImage() const { return !image_.isNull(); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showAvatar(const QString &url);

    Services services_;
    ProfileAvatarState state_;
    QImage image_;
    std::vector<Subscription> watches_;
    std::shared_ptr<quint64> generation_ = std::make_shared<quint64>(0);
};

} // namespace tavrin
