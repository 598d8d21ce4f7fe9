#pragma once

#include "app/utils/clock/timer.h"

#include <QWidget>

#include <chrono>

class QLabel;

namespace tavrin {

// The success snack bar of a window: a rounded bar along the bottom of the
// window with a check-circle icon and the text (plain text), gone after its
// duration on the clock. One per window: a new message takes the place of
// the one shown. It takes no input.
class SnackBar : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultDuration{3000};
    static constexpr int bottomMargin = 16;
    static constexpr int maximumWidth = 600;
    static constexpr int iconSize = 20;

    // Shows the text on the window's snack bar, making it on first use.
    static SnackBar *show(QWidget *window, const QString &text,
                          std::chrono::milliseconds duration = defaultDuration);
    // The window's snack bar, or null when it never showed one.
    static SnackBar *of(const QWidget *window);

    // The text shown now; empty while hidden.
    QString currentText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit SnackBar(QWidget *window);
    void display(const QString &text, std::chrono::milliseconds duration);
    void applyTheme();
    void place();

    QLabel *label_;
    Timer expiry_;
};

} // namespace tavrin
