#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace tavrin {

class SelectMenu;

// What a select field looks like, whatever its value type: the title at
// the start of the row and, pushed to the end, a rounded button with the
// shown label and an arrow (up while the menu is open). Pressing the
// button opens the menu 44 (scaled) below the button's top. The typed
// `SelectField` says what the menu holds and what a choice does.
class SelectFieldView : public QWidget {
    Q_OBJECT

public:
    static constexpr double menuOffset = 44;

    explicit SelectFieldView(const QString &title, QWidget *parent = nullptr);
    ~SelectFieldView() override;

    QAbstractButton *button() const { return button_; }
    QString buttonLabel() const;
    bool arrowUp() const;
    // The open menu, or null.
    SelectMenu *menu() const;
    // Opens the menu: a pop-up window, or a child of `host` placed in its
    // coordinates (for pictures of the open menu).
    void openMenu(QWidget *host = nullptr);

protected:
    virtual QStringList menuLabels() const = 0;
    virtual void menuToggled() = 0;
    virtual void menuChose(int index) = 0;
    // Shows the label and the arrow of the current state.
    void showState(const QString &label, bool open);

    void changeEvent(QEvent *event) override;

private:
    void closeMenu();
    void applyTheme();

    QLabel *title_;
    QAbstractButton *button_;
    QPointer<SelectMenu> menu_;
};

} // namespace tavrin
