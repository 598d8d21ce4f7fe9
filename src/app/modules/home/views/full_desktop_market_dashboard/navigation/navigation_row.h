#pragma once

#include <QString>
#include <QWidget>

#include <functional>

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
// favourite row carries the star at its right end that removes it.
class NavigationRow : public QWidget {
    Q_OBJECT

public:
    NavigationRow(NavigationRowLook look, std::function<void()> onClick, QWidget *parent = nullptr);

    // Adds the star with its tooltip; a click on it runs the action
    // instead of the row's.
    void addStar(std::function<void()> onRemove);
    const NavigationRowLook &look() const noexcept { return look_; }
    bool hasStar() const { return static_cast<bool>(onStar_); }
    // Where the star is drawn and takes clicks.
    QRect starRect() const;
    void click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    NavigationRowLook look_;
    std::function<void()> onClick_;
    std::function<void()> onStar_;
};

} // namespace tavrin
