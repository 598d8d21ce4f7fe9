#pragma once

#include <QColor>
#include "app/modules/settings/centre/views/settings_page_parts.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class FinancialText;
class RoundNetworkImage;
class SettingsIconBox;

// The signed-in user's identity in one row: the round avatar (a person
// icon while there is no address), then the name on one line ("--" when
// empty) over a line of the title's badge, the title (each only when not
// empty) and the verification chip.
class ProfileIdentityBlock : public SettingsThemedWidget {
    Q_OBJECT

public:
    struct Settings {
        QString avatar;
        QString name;
        QString title;
        QString titleIcon;
        bool verified = false;
        double avatarRadius = 24;
        double nameSize = 20;
        // None: the on-surface colour.
        std::optional<QColor> nameColor;
        // None: the on-surface colour at 72 %.
        std::optional<QColor> subtitleColor;
        // With an action the avatar is tappable.
        std::function<void()> onAvatarTap;
    };

    explicit ProfileIdentityBlock(Settings settings, QWidget *parent = nullptr);

    void setAvatar(const QString &address);
    void setName(const QString &name);
    void setTitle(const QString &title);
    void setTitleIcon(const QString &address);
    void setVerified(bool verified);

    RoundNetworkImage *avatarView() const { return avatar_; }
    FinancialText *nameText() const { return name_; }
    FinancialText *titleText() const { return title_; }
    RoundNetworkImage *titleIconView() const { return titleIcon_; }
    // The chip's text ("auth_verified" or "auth_unverified" translated).
    FinancialText *chipText() const { return chipText_; }
    bool verified() const { return settings_.verified; }

protected:
    void applyTheme() override;

private:

    Settings settings_;
    RoundNetworkImage *avatar_;
    FinancialText *name_;
    RoundNetworkImage *titleIcon_;
    FinancialText *title_;
    QWidget *chip_;
    SettingsIconBox *verifiedIcon_;
    SettingsIconBox *unverifiedIcon_;
    FinancialText *chipText_;
};

} // namespace tavrin
