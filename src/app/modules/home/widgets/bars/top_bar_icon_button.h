#pragma once

#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"
#include "theme/desktop_role_colors.h"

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
    // The theme's desktop loss colour and accents.
    static inline const QRgb dotColor = desktopRoleColors(Brightness::dark).loss;
    static inline const QRgb activeDark = desktopRoleColors(Brightness::dark).accent;
    static inline const QRgb activeLight = desktopRoleColors(Brightness::light).accent;

    // A home icon (tinted) or a stroked bar glyph.
    using Face = std::variant<QIcon, Icon>;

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
