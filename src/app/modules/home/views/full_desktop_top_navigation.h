#pragma once

#include "app/modules/home/controllers/top_navigation_state.h"
#include "app/modules/home/views/full_desktop_destination.h"
#include "app/modules/home/widgets/bars/desktop_account_selector.h"
#include "app/modules/home/widgets/bars/desktop_profile_button.h"
#include "app/modules/home/widgets/bars/top_bar_brand_block.h"
#include "app/modules/home/widgets/bars/top_bar_feed.h"
#include "app/utils/async/alive_token.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tavrin {

class TopBarConnectionChip;
class TopBarIconButton;
class SidewaysTabStrip;

// The top bar of the full-desktop workbench (50 px): the broker with the
// quote freshness, the destination tabs, the trading connection with the
// measured latency, the account-currency selector (trade and assets), the
// active workspace's toolbar, the notifications bell, the settings and the
// profile buttons.
class FullDesktopTopNavigation : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 50;
    static constexpr int horizontalPadding = 18;

    struct Options {
        TopNavigationState::Services state;
        TopBarFeed<TopBarBrand> brand;
        // Empty without a realtime service: no connection chip.
        TopBarFeed<bool> connected;
        // Empty without the notification counter: the bell has no dot.
        TopBarFeed<qint64> notificationCount;
        // Without inputs: no selector.
        DesktopAccountSelector::Services account;
        DesktopProfileButton::Services profile;
        TopBarBrandBlock::ImageLoad loadImage;

        // The application's services as registered now.
        static Options app();
    };

    explicit FullDesktopTopNavigation(QWidget *parent = nullptr);
    explicit FullDesktopTopNavigation(Options options, QWidget *parent = nullptr);
    ~FullDesktopTopNavigation() override;

    void setDestinations(const QList<FullDesktopDestination> &destinations, const QString &activeId,
                         bool notificationsOpen);
    // Takes the toolbar row over (null: none) and drops the previous one.
    void setToolbar(QWidget *toolbar);
    QWidget *toolbar() const { return toolbar_; }

    QList<QPushButton *> tabs() const { return tabs_; }
    QString activeId() const { return activeId_; }
    QToolButton *notificationsButton() const;
    QToolButton *settingsButton() const;
    DesktopProfileButton *profileButton() const { return profile_; }
    TopBarBrandBlock *brandBlock() const { return brand_; }
    // Null without a realtime service.
    TopBarConnectionChip *connectionChip() const { return chip_; }
    // Null without a wallet; shown on the trade and assets destinations.
    DesktopAccountSelector *accountSelector() const { return selector_; }
    TopNavigationState &state() { return *state_; }
    // How much the bar has given up so that every destination tab shows
    // whole: 0 nothing, 1 the toolbar's labels, 2 also the broker's name.
    int density() const noexcept { return density_; }
    static constexpr int maximumDensity = 2;

signals:
    void destinationSelected(const QString &id);
    void notificationsToggled();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void restyle();
    void showLatency();
    void openSettings();
    void openAccount();
    void fitToWidth();
    void applyDensity(int density);
    int neededWidth() const;

    Options options_;
    std::unique_ptr<TopNavigationState> state_;
    TopBarBrandBlock *brand_ = nullptr;
    SidewaysTabStrip *tabStrip_ = nullptr;
    QHBoxLayout *tabRow_ = nullptr;
    QHBoxLayout *toolbarSlot_ = nullptr;
    QList<QPushButton *> tabs_;
    QList<FullDesktopDestination> destinations_;
    QString activeId_;
    bool notificationsOpen_ = false;
    QPointer<QWidget> toolbar_;
    TopBarConnectionChip *chip_ = nullptr;
    QWidget *chipGap_ = nullptr;
    DesktopAccountSelector *selector_ = nullptr;
    QWidget *selectorGap_ = nullptr;
    QWidget *toolbarGap_ = nullptr;
    TopBarIconButton *notifications_ = nullptr;
    TopBarIconButton *settings_ = nullptr;
    DesktopProfileButton *profile_ = nullptr;
    std::vector<Subscription> watches_;
    int density_ = 0;
    DeferredRebuild refit_{this, [this] { fitToWidth(); }};
    AliveToken alive_;
};

} // namespace tavrin
