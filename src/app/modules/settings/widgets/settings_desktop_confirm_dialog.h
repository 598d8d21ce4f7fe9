#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>

namespace tavrin {

class FinancialText;
class SettingsDialogButton;
class SettingsIconBox;

// The desktop confirmation dialog: a modal card at most 520 wide that
// keeps 28 from the edges of its window, as high as its content: an icon
// box with the icon in the error colour, the title, the message and, at
// the end of the last row, an outlined cancel button (at least 132 x 46)
// and a confirm button filled in the error colour (at least 168 x 46).
// The buttons only call the owner's actions: the dialog never closes
// itself on them (Escape still dismisses it, as for any dialog). Open it
// with open(), never with a nested event loop.
class SettingsDesktopConfirmDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 520;
    static constexpr int windowMargin = 28;
    static constexpr QSize cancelMinimum{132, 46};
    static constexpr QSize confirmMinimum{168, 46};

    struct Settings {
        QIcon icon;
        QString title;
        QString message;
        QString confirmLabel;
        std::function<void()> onConfirm;
        QString cancelLabel;
        std::function<void()> onCancel;
    };

    explicit SettingsDesktopConfirmDialog(Settings settings, QWidget *parent = nullptr);

    // The dialog's width in a window of that width.
    static int widthFor(int windowWidth);

    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    FinancialText *messageText() const { return message_; }
    SettingsDialogButton *cancelButton() const { return cancel_; }
    SettingsDialogButton *confirmButton() const { return confirm_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTheme();
    // Sizes the card to the window it stands over and centres it there.
    void fitToWindow();

    SettingsIconBox *icon_;
    FinancialText *title_;
    FinancialText *message_;
    SettingsDialogButton *cancel_;
    SettingsDialogButton *confirm_;
};

} // namespace tavrin
