#pragma once

#include "app/widgets/desktop_dialog/full_desktop_dialog_spec.h"
#include "theme/desktop_role_colors.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tavrin {

// The look of every desktop dialog: a raised box with a thin border, the
// title row with its close button, an optional subtitle, the body and a
// right-aligned row of buttons. It holds no state of its own and binds no
// keys; a route around it (FullDesktopDialogRoute) turns its requests into
// the dialog's end.
class FullDesktopDialogFrame : public QWidget {
    Q_OBJECT

public:
    // The filled action green, the same in both schemes.
    static inline const QRgb confirmGreen = desktopRoleColors(Brightness::dark).filledAction;
    static inline const QRgb confirmGreenText = desktopRoleColors(Brightness::dark).onFilledAction;

    explicit FullDesktopDialogFrame(FullDesktopDialogSpec spec, QWidget *parent = nullptr);

    const FullDesktopDialogSpec &spec() const noexcept { return spec_; }

    // The confirm button's background for a requested colour: green in
    // place of none or of the palette's blue at the moment.
    static QColor confirmColorFor(const std::optional<QColor> &requested, const QWidget *context);
    // Dark text on the confirm green, white on any other colour.
    static QColor confirmTextColorFor(const QColor &background);

    QAbstractButton *closeButton() const;
    // Null when the row was given as `actions` or there is no cancel label.
    QAbstractButton *cancelButton() const;
    QAbstractButton *confirmButton() const;
    QScrollArea *bodyScrollArea() const { return scroll_; }

    // Bounds a scrolling body by the height of the window it is shown in.
    void setWindowHeight(int height);

    // Runs the confirm press: nothing unless confirm is enabled and
    // canConfirm (when given) answers true; then confirmed().
    void pressConfirm();
    // The close or cancel press: onClose when given, else dismissed().
    void pressDismiss();

signals:
    void confirmed();
    void dismissed();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void restyle();
    QWidget *buildTitleRow();
    QWidget *buildButtonRow();

    FullDesktopDialogSpec spec_;
    QLabel *title_ = nullptr;
    QLabel *subtitle_ = nullptr;
    QWidget *leadingTile_ = nullptr;
    QToolButton *close_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *confirm_ = nullptr;
    QScrollArea *scroll_ = nullptr;
};

} // namespace tavrin
