#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

namespace tavrin {

class BoundText;
class ProfileImageThumb;
class SettingsLogic;

// The profile card of the personal page: the avatar as a circle with the
// nickname and, under it, the description or the contact line when the
// description is empty. Compact: the avatar (radius 30 scaled points)
// beside the two lines, the second at most two lines. Desktop: centred,
// the avatar (radius 42) in a 4-point ring of the surface colour with a
// soft shadow, the nickname 14 below in one heavy line, the second text 8
// below it in at most three centred lines. No tap action.
class PersonalProfileCard : public QWidget {
    Q_OBJECT

public:
    enum class Form { compact, desktop };

    PersonalProfileCard(std::shared_ptr<SettingsLogic> logic, Form form, QWidget *parent = nullptr);

    ProfileImageThumb *avatar() const { return avatar_; }
    BoundText *nickname() const { return nickname_; }
    BoundText *about() const { return about_; }

private:
    std::shared_ptr<SettingsLogic> logic_;
    ProfileImageThumb *avatar_;
    BoundText *nickname_;
    BoundText *about_;
    Subscription avatarUrl_;
};

} // namespace tavrin
