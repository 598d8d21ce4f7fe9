#pragma once

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace tavrin {

// The base of the settings rows and buttons: the whole box is one tap
// target (pointer, Space, Return or Enter once it has the keyboard focus)
// that calls the tap action with no argument, with hover and press ink over
// its box and a focus ring. One without an action neither reacts nor takes
// the focus; views inside it (a row's trailing switch) still work on their
// own. The accent is the accent colour given, or the on-surface colour.
class SettingsTapTarget : public QAbstractButton {
    Q_OBJECT

public:
    bool hasTapAction() const { return static_cast<bool>(onTap_); }
    QColor accent() const;

protected:
    SettingsTapTarget(std::function<void()> onTap, std::optional<QColor> accentColor, QWidget *parent);

    // The box under the hover and press ink; none by default.
    virtual BoxDecoration rowDecoration() const;
    // Restyles the parts; called at construction by the subclass and on
    // every change of theme.
    virtual void applyTheme() = 0;

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> onTap_;
    std::optional<QColor> accentColor_;
};

} // namespace tavrin
