#pragma once

#include "theme/text_style.h"

#include <QFrame>
#include <optional>

namespace tavrin {

// Gives the widget a rounded fill and a 1-pixel border (none for an invalid
// colour) by its object name, so that the style stays with this widget and
// leaves its children alone.
void setLoginBox(QWidget &widget, const QColor &fill, const QColor &border, int radius);

// The colour at the given opacity.
QColor loginTint(QColor color, double alpha);
// The style in the colour, and at the size and weight when given.
TextStyle loginTextStyle(TextStyle style, const QColor &color, std::optional<double> size = std::nullopt,
                         std::optional<int> weight = std::nullopt);

// A frame of the sign-in page that styles itself from the theme in effect
// and again whenever the theme or the language changes. A subclass builds
// its children, then calls applyTheme once.
class LoginThemedFrame : public QFrame {
    Q_OBJECT

public:
    explicit LoginThemedFrame(QWidget *parent = nullptr);

protected:
    virtual void applyTheme() = 0;
    void setBox(const QColor &fill, const QColor &border, int radius) { setLoginBox(*this, fill, border, radius); }
    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
