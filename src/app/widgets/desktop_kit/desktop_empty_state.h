#pragma once

#include <QIcon>
#include <QWidget>

namespace tavrin {

class ElidedTextLabel;

// The placeholder of an empty area: centred, a 46 x 46 tile in a faint
// primary tint holding the icon, and the title (plain text) under it.
class DesktopEmptyState : public QWidget {
    Q_OBJECT

public:
    DesktopEmptyState(const QIcon &icon, const QString &title, QWidget *parent = nullptr);

    ElidedTextLabel *titleLabel() const { return title_; }
    QColor tileColor() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    class Tile;
    void applyStyle();

    Tile *tile_;
    ElidedTextLabel *title_;
};

} // namespace tavrin
