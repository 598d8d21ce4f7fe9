#pragma once

#include "app/data/model/social/news_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrin {

// One news article drawn for reading: a header card with the title and the
// author row, then the body (the summary's cover and description, or the
// content blocks of a block article), and the link to the source. Without
// an article it shows a quiet placeholder. Server texts are plain text.
class NewsArticleBody : public QWidget {
    Q_OBJECT

public:
    // The tag of articles whose body comes as content blocks.
    static inline const QString blockArticleType = QStringLiteral("yahoo");

    // `openSource` opens the source address; the link shows only for an
    // http or https address with a host.
    explicit NewsArticleBody(std::function<void(const QString &address)> openSource, QWidget *parent = nullptr);

    void setNews(const std::optional<NewsItem> &news);
    const std::optional<NewsItem> &news() const noexcept { return news_; }
    // The author row's date: "EEE, MMMM d, y 'at' h:mm a", in English.
    static QString dateText(const QDateTime &time);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *headerCard(const NewsItem &news);
    QWidget *bodyCard(const QList<QWidget *> &children, int spacing);
    QWidget *summary(const NewsItem &news);
    QList<QWidget *> blocks(const NewsItem &news);
    QWidget *image(const QString &address);
    void restyleLink();

    std::function<void(const QString &)> openSource_;
    std::optional<NewsItem> news_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    QPushButton *link_ = nullptr;
};

} // namespace tavrin
