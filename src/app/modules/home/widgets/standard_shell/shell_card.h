#pragma once

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace tavrin {

// A box of the standard shell holding a column of views, drawn in the
// decoration of its kind (read from the theme at each paint):
// - rail: the raised panel decoration, room kept for its shadow;
// - panel: the panel colour outlined in the border colour;
// - muted: the muted panel colour, no outline.
class ShellCard : public QWidget {
    Q_OBJECT

public:
    enum class Kind { rail, panel, muted };

    ShellCard(Kind kind, const QMargins &padding, double radius = 20, QWidget *parent = nullptr);

    QVBoxLayout *column() const noexcept { return column_; }
    BoxDecoration decoration() const;
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QMargins room() const;

    Kind kind_;
    double radius_;
    QVBoxLayout *column_;
};

} // namespace tavrin
