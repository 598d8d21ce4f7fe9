#pragma once

#include <QColor>
#include <QWidget>

namespace tavrin {

// A small line symbol of the sign-in page, drawn in one colour so that it
// follows the theme without image files.
class LoginGlyph : public QWidget {
    Q_OBJECT

public:
    enum class Shape { dashboard, bolt, lock, openLock, phone, mail, forward };

    LoginGlyph(Shape shape, int size, QWidget *parent = nullptr);

    Shape shape() const { return shape_; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape shape_;
    QColor color_;
};

} // namespace tavrin
