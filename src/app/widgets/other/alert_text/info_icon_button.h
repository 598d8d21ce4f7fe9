#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// A small information circle ("i" in a ring) in a round ink-well. With a
// tap action it shows hover and press feedback and runs the action;
// without one it is drawn and does nothing.
class InfoIconButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit InfoIconButton(QWidget *parent = nullptr);

    // The glyph's size in logical pixels.
    void setIconSize(double size);
    double glyphSize() const { return glyphSize_; }
    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(action_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double glyphSize_ = 15;
    std::function<void()> action_;
    bool hovered_ = false;
};

} // namespace tavrin
