#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tavrin {

// What one row of the market navigation shows.
struct NavigationRowLook {
    // A symbol in front (a market's sign, a star); none leaves no room.
    QString glyph = {};
    QString title = {};
    // Catalogue texts are translated; tickers and names are shown as given.
    bool translateTitle = true;
    double titleSize = 11.5;
    bool boldTitle = false;
    bool mutedTitle = false;
    // A second muted line under the title, shown as given.
    QString subtitle = {};
    // A muted translated text at the right (a market's key).
    QString badge = {};
    bool chevron = false;
    bool selected = false;
    // The glyph (and chevron) in the accent colour.
    bool accent = false;
    bool rule = true;
    int height = 39;
};

// A clickable row of the market navigation, painted from its look; a
// favourite row carries the star button that removes it.
class NavigationRow : public QWidget {
    Q_OBJECT

public:
    NavigationRow(NavigationRowLook look, std::function<void()> onClick, QWidget *parent = nullptr);

    // Adds the star button with its tooltip; it runs the action.
    QToolButton *addStar(std::function<void()> onRemove);
    const NavigationRowLook &look() const noexcept { return look_; }
    QToolButton *star() const noexcept { return star_; }
    void click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyleStar();

    NavigationRowLook look_;
    std::function<void()> onClick_;
    QToolButton *star_ = nullptr;
};

} // namespace tavrin
