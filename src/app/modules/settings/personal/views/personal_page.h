#pragma once

#include "app/modules/settings/editors/views/profile_pages.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QStackedLayout;

namespace tavrin {

class DependencyContainer;
class PersonalPanels;
class ProfileAppBar;
class SettingsLogic;
class SettingsTile;
struct PhoneEntry;

// The personal information page of the settings centre: the profile values
// and the bound contact data of the settings controller, one row each,
// redrawn on every change. A row opens the editor of its value with a save
// callback over the controller; the birth date and the country are shown
// only. The compact form below 960 pixels of width (a card, then the
// personal and the account sections), the desktop frame from there on
// (the profile card and the contact summary at the side, the personal and
// the account panels in the main area).
class PersonalPage : public QWidget {
    Q_OBJECT

public:
    // The rows in display order.
    enum class Row { nickname, avatar, background, description, gender, email, phone, birth, country, deletion };

    // Works with the registered settings controller (registered first when
    // none is); `open` pushes the editors, `onBack` leaves the page.
    explicit PersonalPage(DependencyContainer &container, ProfilePages::Open open = &ProfilePages::push,
                          std::function<void()> onBack = &ProfilePages::back, QWidget *parent = nullptr);
    PersonalPage(std::shared_ptr<SettingsLogic> logic, ProfilePages::Open open, std::function<void()> onBack,
                 QWidget *parent = nullptr);
    ~PersonalPage() override;

    bool isDesktopForm() const;
    QWidget *compactForm() const { return compact_; }
    QWidget *desktopForm() const { return desktop_; }
    // The row of the form shown.
    SettingsTile *row(Row row) const;
    // The desktop main area and its panels.
    QWidget *mainArea() const { return mainArea_; }
    PersonalPanels *panels() const { return panels_; }

    // The save callbacks the e-mail and phone editors get: an unchanged
    // value shows the success notice and steps back without a request;
    // another is verified with a one-time code and changed first.
    void saveEmail(const QString &email);
    void savePhone(const PhoneEntry &phone);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCompact();
    QWidget *buildDesktop();
    QWidget *trailing(Row row, bool desktop);
    std::function<void()> action(Row row);
    void openEditor(Row row);
    // The deletion row's tile in either form.
    QWidget *deletionTile(bool desktop);
    void changeContact(const QString &account, const QString &current, bool email);

    std::shared_ptr<SettingsLogic> logic_;
    ProfilePages::Open open_;
    std::function<void()> onBack_;
    QStackedLayout *forms_;
    ProfileAppBar *appBar_ = nullptr;
    QWidget *compact_;
    QWidget *desktop_;
    QWidget *mainArea_ = nullptr;
    PersonalPanels *panels_ = nullptr;
    QList<SettingsTile *> compactRows_;
    QList<SettingsTile *> desktopRows_;
    std::vector<Subscription> subscriptions_;
    // The open e-mail or phone editor, which a confirmed change closes.
    QPointer<QWidget> contactEditor_;
};

} // namespace tavrin
