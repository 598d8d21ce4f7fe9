#include "app/modules/settings/personal/views/personal_profile_card.h"

#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/editors/views/profile_card.h"
#include "app/modules/settings/editors/views/profile_image_thumb.h"
#include "app/modules/settings/personal/views/bound_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/settings_role_colors.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCompactRadius = 30;
constexpr int kDesktopRadius = 42;
constexpr int kRing = 4;

// The ring of the surface colour around the desktop avatar, with a soft
// shadow under it.
class AvatarRing final : public QWidget {
public:
    AvatarRing(ProfileImageThumb *avatar, QWidget *parent) : QWidget(parent)
    {
        const int side = 2 * (kDesktopRadius + kRing);
        setFixedSize(side, side);
        avatar->setParent(this);
        avatar->move(kRing, kRing);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(18);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor::fromRgba(settingsRoleColors(schemeBrightness(this)).profileCardShadow));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorSchemeExtension::surfaceColor(this));
        painter.drawEllipse(QRectF(rect()));
    }
};

} // namespace

PersonalProfileCard::PersonalProfileCard(std::shared_ptr<SettingsLogic> logic, Form form, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic))
{
    SettingsLogic *source = logic_.get();
    const bool desktop = form == Form::desktop;
    const int radius = desktop ? kDesktopRadius : qRound(ScreenAdapter::instance().scaledWidth(kCompactRadius));
    avatar_ = new ProfileImageThumb(ProfileImageThumb::Shape::circle, QSize(2 * radius, 2 * radius));
    avatar_->setUrl(source->avatar()());
    avatarUrl_ = source->avatar().subscribe([this](const QString &url) { avatar_->setUrl(url); });

    const Qt::Alignment align = desktop ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    std::function<TextStyle(const QWidget *)> nameStyle = &TextSchemeExtension::headlineSmallTextStyle;
    if (!desktop) {
        nameStyle = [](const QWidget *context) {
            TextStyle style = TextSchemeExtension::titleLargeTextStyle(context);
            style.fontSize = ScreenAdapter::instance().scaledFont(20);
            return style;
        };
    }
    const ProfileText::Look name{nameStyle, &ColorSchemeExtension::onSurfaceColor, desktop ? 900 : 700, 1, align};
    nickname_ = new BoundText({&source->nickName()}, [source] { return source->nickName()(); }, name);
    ProfileText::Look line = ProfileText::label();
    line.maxLines = desktop ? 3 : 2;
    line.alignment = align;
    about_ = new BoundText({&source->description(), &source->mobile(), &source->email()},
                           [source] {
                               const QString description = source->description()();
                               return description.isEmpty() ? source->subTitle() : description;
                           },
                           line);
    if (desktop) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(0);
        column->addWidget(new AvatarRing(avatar_, this), 0, Qt::AlignHCenter);
        column->addSpacing(14);
        column->addWidget(nickname_);
        column->addSpacing(8);
        column->addWidget(about_);
        return;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new ProfileCard(this);
    outer->addWidget(card);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    card->column()->addLayout(row);
    row->addWidget(avatar_);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(nickname_);
    texts->addWidget(about_);
    row->addLayout(texts, 1);
}

} // namespace tavrin
