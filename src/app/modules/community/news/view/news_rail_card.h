#pragma once

#include "app/data/model/social/news_item.h"

#include <QAbstractButton>

namespace tavrin {

// One article in the reading rail: its thumbnail (when it has a cover),
// title, description, author and short time; the selected one is tinted.
class NewsRailCard : public QAbstractButton {
    Q_OBJECT

public:
    NewsRailCard(const NewsItem &news, QWidget *parent = nullptr);

    const NewsItem &news() const noexcept { return news_; }
    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NewsItem news_;
    bool selected_ = false;
};

} // namespace tavrin
