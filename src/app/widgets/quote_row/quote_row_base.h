#pragma once

#include <QStringView>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QToolButton;

namespace tavrin {

// What the live quote rows share: the favourite star's button (the row
// paints the star itself, so the button takes the clicks and is never
// painted: a row repaints often), its tooltip, the row's menu on the right
// button and its activation by a left click released over it.
class QuoteRowBase : public QWidget {
    Q_OBJECT

public:
    QToolButton *starButton() const noexcept { return star_; }

protected:
    QuoteRowBase(QSize starSize, QWidget *parent);

    // The star's tooltip for a favourite or not.
    void showFavorite(bool favorite);

    virtual void toggleFavorite() = 0;
    virtual void openMenu(const QPoint &global) = 0;
    virtual void activate() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QToolButton *star_;
};

// A row's menu values and the actions they run (none: not offered now).
using RowMenuActions = std::initializer_list<std::pair<QStringView, const std::function<void()> *>>;

// Runs the action of the chosen menu value when it is set; an unknown
// value or an unset action does nothing.
void runRowMenuAction(QStringView value, RowMenuActions actions);

} // namespace tavrin
