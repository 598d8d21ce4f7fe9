#pragma once

#include "app/utils/reactive/subscription.h"
#include "theme/text_style.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace tavrin {

class ScreenAdapter;

// A short label in a box with a 2-pixel line in `lineColor` along its
// bottom edge. The box is 20 design units high, 30 once the window is wider
// than 600, scaled to the window height; it follows the window's size.
class UnderlineWidget : public QWidget {
    Q_OBJECT

public:
    UnderlineWidget(const QString &text, const TextStyle &style, const QColor &lineColor, QWidget *parent = nullptr);
    // With the adapter of another window than the application's (tests).
    UnderlineWidget(const QString &text, const TextStyle &style, const QColor &lineColor,
                    const ScreenAdapter &screen, QWidget *parent = nullptr);

    QString text() const;
    QColor lineColor() const { return lineColor_; }
    // The box height for the window size now.
    int boxHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    const ScreenAdapter &screen_;
    QColor lineColor_;
    QLabel *label_;
    Subscription sizeSubscription_;
};

} // namespace tavrin
