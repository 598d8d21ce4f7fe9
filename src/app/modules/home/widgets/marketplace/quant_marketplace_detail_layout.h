#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QVBoxLayout;

namespace tavrin {

// The frame of one listing's detail page: the hero with its counts and the
// favourite and share actions, the acquisition card, the five tabs, the
// caller's tab content and the sidebar (information, notes, author). It
// holds no state: it shows what it is given and reports every press; the
// caller builds it again when anything changes. From 980 px the sidebar,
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
        QList<QWidget *> children;
    };

    static const QStringList tabs;

    explicit QuantMarketplaceDetailLayout(Options options, QWidget *parent = nullptr);

    // The shown day of updatedAt.
    QString date() const;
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
    QWidget *info(const QString &label, const QString &value, QWidget *parent);
    QWidget *stat(const QString &icon, const QString &value, const QString &label, QWidget *parent);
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
};

} // namespace tavrin
