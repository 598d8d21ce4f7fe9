#pragma once

#include <QColor>
#include <QWidget>

namespace tavrin {

// A soft round glow of the backdrop: its colour at the centre fading to
// nothing at the rim. It never takes pointer input, so a click always
// reaches what lies under it.
class AmbientOrb : public QWidget {
    Q_OBJECT

public:
    explicit AmbientOrb(double diameter, QWidget *parent = nullptr);

    double diameter() const { return diameter_; }
    QColor color() const { return color_; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double diameter_;
    QColor color_;
};

} // namespace tavrin
