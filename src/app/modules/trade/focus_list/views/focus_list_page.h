#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace tavrin {

// The user's favourites by market, one favourites quote list per market of
// the broker's menu, each kept alive while another market is shown: a tab
// bar in a narrow window, a market rail, a selector and the current
// market's list in the desktop frame. The page has no controller.
class FocusListPage : public QWidget {
    Q_OBJECT

public:
    explicit FocusListPage(QWidget *parent = nullptr);

    // The label of a menu name: the translated market, "ETF" as it stands.
    static QString labelOf(const QString &menuName);
    QStringList markets() const { return markets_; }
    int selectedMarket() const { return selected_; }
    void selectMarket(int index);
    QStackedWidget *pages() const { return pages_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void rebuildChrome();

    QStringList markets_;
    int selected_ = 0;
    bool desktop_ = false;
    QWidget *chrome_;
    QStackedWidget *pages_;
    QLabel *currentMarket_ = nullptr;
    Subscription menuWatch_;
};

} // namespace tavrin
