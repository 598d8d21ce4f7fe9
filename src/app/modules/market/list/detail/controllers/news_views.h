#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tavrin {

// What one news row shows.
struct NewsRowContent {
    QString title{};
    QString author{};
    QString timeText{};
    QString coverImageUrl{};
    QString description{};
    bool coverOnLeft = true;
    // "small" for the compact row.
    QString layout = QStringLiteral("small");
};

// The news rows and the article page, owned by the community issue and
// registered in the dependency container; without one the detail page
// leaves its news tab out.
class NewsViews {
public:
    virtual ~NewsViews() = default;

    virtual QWidget *createNewsRow(const NewsRowContent &content, std::function<void()> onTap, QWidget *parent) = 0;
    // Pushes the article page of the id.
    virtual void openNewsDetail(const QString &articleId) = 0;
};

} // namespace tavrin
