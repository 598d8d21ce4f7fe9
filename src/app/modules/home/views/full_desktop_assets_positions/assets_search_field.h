#pragma once

#include <QColor>
#include <QIcon>
#include <QLineEdit>

namespace tavrin {

// A search line edit with a leading icon, painted as a line edit with a
// leading action paints (the same place, size and text margin), but by
// the field itself: the action's button is a child that every key
// repainted. It also fills its corners with the ground it stands on, so
// a key paints the field alone and none of the widgets under it.
class AssetsSearchField : public QLineEdit {
public:
    explicit AssetsSearchField(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    // What shows around the field's rounded box.
    void setGround(const QColor &ground);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Where a leading action's button would stand and the room it takes.
    struct IconPlace {
        int margin;
        int iconSize;
        int buttonWidth;
        int buttonHeight;
    };
    IconPlace iconPlace() const;
    void placeText();

    QIcon icon_;
    QColor ground_;
};

} // namespace tavrin
