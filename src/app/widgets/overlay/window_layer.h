#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrin {

// Makes a widget a layer inside its window: a plain child of the window
// that covers it, follows its size and lies above the window's content.
// A modal backdrop drawn this way dims the window's own pixels; drawn as a
// translucent window of its own over the screen it would be black wherever
// no compositor blends it (an X server without one). The layer owns it.
class WindowLayer : public QObject {
    Q_OBJECT

public:
    // `placed` lays the layer's content out after each change of its size.
    WindowLayer(QWidget &layer, QWidget *window, std::function<void()> placed = {});

    QWidget *window() const { return window_; }
    // Covers the window and lays the content out.
    void cover();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &layer_;
    QPointer<QWidget> window_;
    std::function<void()> placed_;
};

} // namespace tavrin
