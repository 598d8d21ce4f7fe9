#pragma once

#include "theme/text_style.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// The text style of the editor's texts: the desktop menu font at a size
// (logical pixels) and weight.
TextStyle shortcutTextStyle(double size, int weight = 400);
// Sets the text colour a label paints with.
void setShortcutTextColour(QWidget *widget, const QColor &color);

// A row that runs its action on a click (and on Space or Enter while it
// has the focus), with an optional rounded fill behind its children.
class ShortcutClickRow : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutClickRow(std::function<void()> onClick, QWidget *parent = nullptr);

    void setFill(std::optional<QColor> fill, int radius = 6);
    void setBorder(std::optional<QColor> border, double width = 1);
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> onClick_;
    std::optional<QColor> fill_;
    std::optional<QColor> border_;
    double borderWidth_ = 1;
    int radius_ = 6;
};

} // namespace tavrin
