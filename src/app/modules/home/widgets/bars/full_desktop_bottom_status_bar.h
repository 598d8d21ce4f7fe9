#pragma once

#include "app/modules/home/controllers/bottom_status_bar_state.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tavrin {

class BottomBarQuoteItem;

// The 56 px bar under the workbench: the quote strip's selector, the strip
// (indices or the watchlist, live), the product mark, the full-screen
// toggle, the display settings and the sign-out.
class FullDesktopBottomStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 56;

    struct Options {
        BottomStatusBarState::Services services;
        std::function<void()> signOut;

        // The application's services; the sign-out through the global service.
        static Options app();
    };

    explicit FullDesktopBottomStatusBar(Options options, QWidget *parent = nullptr);
    ~FullDesktopBottomStatusBar() override;

    BottomStatusBarState &state() { return *state_; }
    QToolButton *selector() const { return selector_; }
    QMenu *selectorMenu() const { return menu_; }
    QList<BottomBarQuoteItem *> quoteItems() const { return items_; }
    QLabel *emptyLabel() const { return empty_; }
    QToolButton *fullScreenButton() const { return fullScreen_; }
    QToolButton *displaySettingsButton() const { return display_; }
    QPushButton *signOutButton() const { return signOut_; }

    // The percent colour of a quote in the bar's scheme.
    static QColor percentColor(bool isUp, const QWidget *context);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showQuotes();
    void showSelection();
    void toggleWindowMode();
    void restyle();
    // Every text of the bar again, in the language now in effect.
    void retranslate();

    Options options_;
    std::unique_ptr<BottomStatusBarState> state_;
    QToolButton *selector_ = nullptr;
    QMenu *menu_ = nullptr;
    QScrollArea *strip_ = nullptr;
    QHBoxLayout *stripRow_ = nullptr;
    QList<BottomBarQuoteItem *> items_;
    QLabel *empty_ = nullptr;
    QLabel *brand_ = nullptr;
    QToolButton *fullScreen_ = nullptr;
    QToolButton *display_ = nullptr;
    QWidget *divider_ = nullptr;
    QPushButton *signOut_ = nullptr;
    std::vector<Subscription> watches_;
    AliveToken alive_;
};

} // namespace tavrin
