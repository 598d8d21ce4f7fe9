#pragma once

#include "app/modules/home/widgets/standard_shell/shell_text.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QToolButton>

namespace tavrin {

// A square icon button of the standard shell: the glyph tinted in a tone
// of the theme, bare or framed on the muted panel colour with the strong
// border.
class ShellIconButton : public QToolButton {
    Q_OBJECT

public:
    struct Look {
        int side = 26;
        int glyph = 16;
        ShellTone tone = ShellTone::muted;
        // Zero: no frame.
        double frameRadius = 0;
    };

    ShellIconButton(Icon role, Look look, const QString &toolTip = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    Icon role_;
    Look look_;
};

} // namespace tavrin
