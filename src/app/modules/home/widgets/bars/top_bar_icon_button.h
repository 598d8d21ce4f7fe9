#pragma once

#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"

#include <QIcon>
#include <QToolButton>

#include <variant>

namespace tavrin {

// A square icon button of the top bar: its glyph in the muted colour (the
// text colour under the pointer, the accent while active) and, when asked,
// a 7 px red dot at its top right.
class TopBarIconButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr QRgb dotColor = 0xFFFF5963;
    static constexpr QRgb activeDark = 0xFF14A9FF;
    static constexpr QRgb activeLight = 0xFF087FC4;

    // A home icon (tinted) or a stroked bar glyph.
    using Face = std::variant<QIcon, DesktopBarGlyph>;

    explicit TopBarIconButton(Face face, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const noexcept { return active_; }
    void setDot(bool dot);
    bool hasDot() const noexcept { return dot_; }
    // The colour the glyph is drawn in now.
    QColor glyphColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Face face_;
    bool active_ = false;
    bool dot_ = false;
};

} // namespace tavrin
