#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QVBoxLayout;

namespace tavrin {

class CloseIconButton;

// A modal alert of the terminal: a frameless rounded card in the surface
// colour with a hairline border, whose title area is only a close icon at
// the top right. `open` shows it inside its parent's window, centred over a
// dimming barrier that holds the window's pointer and keys: a press on the
// barrier does not close it, nor does Escape, and Tab stays inside it. It
// lives until its close icon or its own content closes it. The card keeps
// its own size (its width, and the height of its content).
class AlertDialogFrame : public QDialog {
    Q_OBJECT

public:
    static constexpr int radius = 20;

    // A card of the given width over the parent's window.
    AlertDialogFrame(int width, QWidget *parent = nullptr);

    CloseIconButton *closeButton() const { return close_; }

    // Over the parent's window, as a layer of it; without a parent, as a
    // window of its own.
    void open() override;

protected:
    // A label of the content: plain text (texts may come from the server),
    // wrapped.
    static QLabel *plainTextLabel(const QString &text, QWidget *parent);
    // Where the content goes, under the close icon.
    QVBoxLayout *content() const { return content_; }
    // Restyles the content; the subclass calls it (and adjustSize) once it
    // is built, the frame on every change of theme.
    virtual void applyTheme() {}

    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeGrounds();

    CloseIconButton *close_;
    std::array<QWidget *, 3> grounds_{};
    QVBoxLayout *content_;
};

} // namespace tavrin
