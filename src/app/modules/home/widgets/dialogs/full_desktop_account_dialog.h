#pragma once

#include "app/modules/home/widgets/dialogs/account_profile_section.h"
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_logic.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

// What the account window's buttons open; each runs after the window has
// closed, except the name editor, which opens over it.
struct AccountDialogPages {
    std::function<void()> security;
    std::function<void()> notice;
    std::function<void()> kyc;
    std::function<void()> deleteAccount;
    // The editor of the display name: current name, save action.
    std::function<void(QString, std::function<void(QString)>)> nameEditor;

    // The settings centre's security and notification pages, its name
    // editor and the identity verification page; account deletion has no
    // page here (its button is shown, and does nothing until the caller
    // gives one).
    static AccountDialogPages settingsCentre();
};

// The "我的账户" window of the full desktop: a side list of nine sections
// and the content of the selected one, drawn in its own dark colours.
class FullDesktopAccountDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 54;
    static constexpr int sidebarWidth = 202;
    static constexpr int footerHeight = 58;
    static constexpr int entryHeight = 38;

    struct Services {
        std::shared_ptr<AccountDialogLogic> logic;
        AccountProfileSection::Wallet wallet;
        AccountDialogPages pages;
        // The name of this computer.
        std::function<QString()> hostName;
        // Asks for a new contact value over the window; none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>(QWidget *context, QString current, LoginType type)> askContact;
        // Puts a text on the clipboard.
        std::function<void(QString)> copy;
    };

    explicit FullDesktopAccountDialog(Services services, QWidget *parent = nullptr);
    ~FullDesktopAccountDialog() override;

    // The services of the signed-in session from the dependency container;
    // the settings-centre controller is registered when missing (and stays).
    static Services fromContainer();
    // Opens the window over the context's window, modal, closed by a press
    // outside it; completes when it is closed.
    static QCoro::Task<void> open(QWidget *context);
    static QCoro::Task<void> open(QWidget *context, Services services);

    // The window's size for a screen of that size.
    static QSize sizeFor(QSize screen);
    // The section titles and their lines, in side-list order.
    static QString sectionLabel(int index);
    static QString sectionSubtitle(int index);

    int sectionIndex() const noexcept { return sectionIndex_; }
    void selectSection(int index);
    QWidget *content() const { return content_; }
    const AccountDialogLogic &logic() const { return *services_.logic; }

signals:
    void closeRequested();

private:
    QWidget *header();
    QWidget *sidebar();
    QWidget *footer();
    void showSection();
    void rebuildLater();
    QWidget *sectionContent();
    QWidget *twoFactorContent();
    QWidget *signedInDevicesContent();
    void restyleEntries();
    void openPage(const std::function<void()> &page);
    QCoro::Task<void> changeContact(LoginType type);
    QCoro::Task<void> setTwoFactorEnabled(bool value);

    Services services_;
    int sectionIndex_ = 0;
    QList<QPushButton *> entries_;
    QList<QLabel *> entryIcons_;
    QList<QLabel *> entryLabels_;
    QLabel *title_ = nullptr;
    QLabel *subtitle_ = nullptr;
    QVBoxLayout *contentArea_ = nullptr;
    QWidget *content_ = nullptr;
    std::optional<QString> deviceName_;
    std::vector<Subscription> sectionSubscriptions_;
    AliveToken alive_;
};

} // namespace tavrin
