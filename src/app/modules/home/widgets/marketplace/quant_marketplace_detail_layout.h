#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

struct MarketTextRow;

// The frame of one listing's detail page: the hero with its counts and the
// favourite and share actions, the acquisition card, the five tabs, the
// caller's tab content and the sidebar (information, notes, author). It
// holds no state but the tab shown: it shows what it is given and reports
// every press; the caller builds it again when anything else changes. A
// tab's content is asked for when the tab shows and kept while it shows,
// so moving between tabs leaves the page around them as it is. From 980
// px the sidebar,
// headed by the acquisition card, stands beside the main column; narrower,
// everything stacks and the acquisition card follows the hero.
class QuantMarketplaceDetailLayout : public QWidget {
public:
    struct Options {
        QString key;
        JsonObject fields;
        qint64 version = 0;
        qint64 views = 0;
        qint64 downloads = 0;
        qint64 releaseCount = 0;
        QString updatedAt;
        QString author;
        QString tab;
        bool favorite = false;
        bool following = false;
        std::function<void(QString)> onTab;
        std::function<void()> onFavorite;
        std::function<void()> onShare;
        std::function<void()> onAuthor;
        std::function<void()> onFollow;
        std::function<void()> onAcquire;
        // Shown below the tabs whichever tab shows.
        QList<QWidget *> children;
        // A tab's content, asked for when the tab first shows; none shows
        // only the children.
        std::function<QWidget *(const QString &tab)> tabContent;
    };

    static const QStringList tabs;

    explicit QuantMarketplaceDetailLayout(Options options, QWidget *parent = nullptr);

    // The shown day of updatedAt.
    QString date() const;
    // Shows that tab's content (asked for if not kept) in place of the
    // tab's before, and marks its button.
    void showTab(const QString &tab);
    // Forgets a tab's kept content: it is asked for again at once when it shows.
    void dropTab(const QString &tab);
    const QString &tab() const noexcept { return options_.tab; }
    // The kept content of a tab, if any.
    QWidget *tabPage(const QString &tab) const { return pages_.value(tab); }
    bool isWide() const noexcept { return wide_; }
    QWidget *acquisitionCard() const noexcept { return acquisition_; }
    QWidget *sidebar() const noexcept { return sidebar_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *hero();
    QWidget *acquisition();
    QWidget *tabRow();
    QWidget *sidebarCards();
    // A row of the information card: the label and its value, translated.
    MarketTextRow info(const QString &label, const QString &value) const;
    void arrange(bool wide);

    Options options_;
    bool wide_ = true;
    bool arranged_ = false;
    QBoxLayout *root_ = nullptr;
    QVBoxLayout *main_ = nullptr;
    QVBoxLayout *side_ = nullptr;
    QWidget *mainColumn_ = nullptr;
    QWidget *acquisition_ = nullptr;
    QWidget *sidebar_ = nullptr;
    QList<QPushButton *> tabButtons_;
    QHash<QString, QWidget *> pages_;
};

} // namespace tavrin
