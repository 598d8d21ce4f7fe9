#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QWidget>

namespace tavrin {

// A small line symbol of the sign-in page, drawn in one colour so that it
// follows the theme without image files.
class LoginGlyph : public QWidget {
    Q_OBJECT

public:
    LoginGlyph(Icon icon, int size, QWidget *parent = nullptr);

    Icon icon() const { return icon_; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
    QColor color_;
};

} // namespace tavrin
