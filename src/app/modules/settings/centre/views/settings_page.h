#pragma once

#include "app/modules/settings/centre/views/settings_destination.h"
#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <QList>

#include <functional>
#include <memory>

namespace tavrin {

class DependencyContainer;
class ProfileIdentityBlock;
class SettingsInfoCard;
class SettingsLogic;
class WalletService;

// The settings centre, the page of "/settings": the user's profile card
// and one entry per settings page. Below 960 pixels of width a compact list
// of two card sections, from there on the desktop form: a header, the
// identity card and three panels of entry cards.
class SettingsPage : public SettingsFormsPage {
    Q_OBJECT

public:
    using Open = std::function<void(SettingsDestination)>;

    static constexpr int desktopContentWidth = 1420;

    // The controller is the registered one (registered now when none is);
    // `open` leads to a page, `onBack` closes the centre.
    explicit SettingsPage(DependencyContainer &container, Open open = &openSettingsDestination,
                          std::function<void()> onBack = {}, QWidget *parent = nullptr);
    ~SettingsPage() override;

    // The entries of the form shown, in reading order, with their pages.
    QList<std::pair<QWidget *, SettingsDestination>> entries() const;
    // The desktop form's parts.
    ProfileIdentityBlock *identityBlock() const { return identity_; }
    // Contact, Language, Visibility.
    QList<SettingsInfoCard *> heroInfoCards() const { return heroCards_; }
    QWidget *desktopColumn() const { return desktopColumn_; }

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildProfileCard();
    QWidget *buildHeader();
    QWidget *buildHero();
    QWidget *desktopPanel(const QString &title, const QString &description, const QList<int> &rows);
    bool verified() const;
    void placeDesktopColumn();

    std::shared_ptr<SettingsLogic> logic_;
    std::shared_ptr<WalletService> wallet_;
    Open open_;
    std::function<void()> onBack_;
    QList<std::pair<QWidget *, SettingsDestination>> compactEntries_;
    QList<std::pair<QWidget *, SettingsDestination>> desktopEntries_;
    ProfileIdentityBlock *identity_ = nullptr;
    QList<SettingsInfoCard *> heroCards_;
    QWidget *desktopColumn_ = nullptr;
};

} // namespace tavrin
