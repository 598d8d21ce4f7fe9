#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace tavrin {

class CloseIconButton;

// A modal dialog of the sign-in page: it covers the page's window with a
// dim backdrop drawn inside the window (a layer of it) and shows one
// rounded card in its middle, at most `maxWidth` wide and the window's
// height minus 64 high. A press on the backdrop, the close button at the
// card's top right, or Escape closes it.
class LoginOverlayDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int windowGap = 64;
    static constexpr int radius = 22;

    LoginOverlayDialog(int maxWidth, QWidget *anchor);

    QFrame *card() const { return card_; }
    CloseIconButton *closeButton() const { return close_; }
    // The card's greatest size for the current window.
    QSize cardLimit() const;

protected:
    // The row of the close button: a subclass puts its title in front.
    QHBoxLayout *titleRow() const { return titleRow_; }
    // Where the content goes, under the title row.
    QVBoxLayout *content() const { return content_; }
    // Lays the card out again after its content changed.
    void placeCard();
    virtual void applyTheme();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int maxWidth_;
    QFrame *card_;
    CloseIconButton *close_;
    QHBoxLayout *titleRow_;
    QVBoxLayout *content_;
};

} // namespace tavrin
