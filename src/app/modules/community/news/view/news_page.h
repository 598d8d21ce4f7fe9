#pragma once

#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <vector>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavrin {

class DependencyContainer;
class NewsArticleBody;
class NewsHeaderAction;
class NewsLogic;
class NewsRailCard;
class NewsText;

// The news feed of the desktop: a rail of the loaded articles on the left
// (the next page loads near its end) and a reading pane with the chosen
// article on the right. The page uses the registered NewsLogic, registering
// one when none is, so every news page of a container shows one feed.
class NewsPage : public QWidget {
    Q_OBJECT

public:
    explicit NewsPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~NewsPage() override;

    NewsLogic &logic() const { return *logic_; }
    QList<NewsRailCard *> railCards() const { return cards_; }
    NewsArticleBody *articleBody() const { return body_; }
    NewsHeaderAction *refreshAction() const { return refresh_; }
    bool showsFirstLoading() const;
    bool showsEmpty() const;
    // The rail's width at the page's width: 23 % within 270 to 340.
    static int railWidthFor(int pageWidth);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildRail(QWidget *parent);
    QWidget *buildReadingPane(QWidget *parent);
    void refreshState();
    void rebuildCards();
    void refreshSelection();
    void refreshReading();
    void openSource(const QString &address);

    DependencyContainer &container_;
    std::shared_ptr<NewsLogic> logic_;
    QStackedLayout *states_ = nullptr;
    QWidget *loadingState_ = nullptr;
    QWidget *emptyState_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *rail_ = nullptr;
    NewsText *railCount_ = nullptr;
    QScrollArea *railScroll_ = nullptr;
    QVBoxLayout *cardColumn_ = nullptr;
    QList<NewsRailCard *> cards_;
    QWidget *footer_ = nullptr;
    NewsText *authorChip_ = nullptr;
    NewsText *timeChip_ = nullptr;
    NewsText *countChip_ = nullptr;
    NewsHeaderAction *refresh_ = nullptr;
    NewsHeaderAction *source_ = nullptr;
    NewsArticleBody *body_ = nullptr;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
