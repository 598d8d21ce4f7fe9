#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace tavrin {

class PageService;
class RoundNetworkImage;

// The market home of the compact face: a header naming the source of the
// quotes, buttons to the favourites and the search, and one tab per market
// of the broker: the stock workspace on the stock tab, the market's quote
// list on every other. Each tab's page is built when the menu brings it and
// kept while other tabs are shown.
class MarketPage : public QWidget {
    Q_OBJECT
public:
    using Opener = std::function<void(QWidget *context)>;
    struct Options {
        // The two header buttons; a button is hidden while its opener is empty.
        Opener openFocusList;
        Opener openSearch;
        // The stock workspace; an empty box without one.
        std::function<QWidget *(QWidget *parent)> stockPage;
    };

    explicit MarketPage(Options options, QWidget *parent = nullptr);
    ~MarketPage() override;

    QTabBar *tabBar() const noexcept { return tabs_; }
    QStackedWidget *pages() const noexcept { return stack_; }
    QString title() const;
    QString subtitle() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void tabChanged(int index);
    void refreshHeader();
    QWidget *pageFor(const QString &key);

    Options options_;
    std::shared_ptr<PageService> pageService_;
    QStringList keys_;
    QString dataSourceName_ = QStringLiteral("Broker");
    bool stockTab_ = true;
    QLabel *title_;
    QLabel *subtitle_;
    RoundNetworkImage *logo_;
    QLabel *logoText_;
    QToolButton *focusButton_;
    QToolButton *searchButton_;
    QTabBar *tabs_;
    QStackedWidget *stack_;
    QWidget *spinner_;
    std::vector<Subscription> watches_;
    Timer focusOpen_;
};

} // namespace tavrin
