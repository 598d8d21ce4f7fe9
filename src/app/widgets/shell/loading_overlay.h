#pragma once

#include "app/utils/clock/timer.h"

#include <QWidget>

namespace tavrin {

// The application's loading indicator: it covers its parent (the root
// window's page area), dims it, takes every click while shown and spins
// an arc in the primary colour above an optional status line. Hidden until
// shown; the spinner runs on the clock only while shown.
class LoadingOverlay : public QWidget {
    Q_OBJECT

public:
    explicit LoadingOverlay(QWidget *parent);

    // Shows the indicator with the status text (plain text; none when
    // empty). Showing again only replaces the text.
    void showLoading(const QString &status = {});
    void dismiss();

    bool isLoading() const noexcept { return isVisible(); }
    const QString &status() const noexcept { return status_; }
    // Degrees of the spinner's start: moves a step per clock tick.
    int spinnerAngle() const noexcept { return angle_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followParent();

    QString status_;
    int angle_ = 0;
    Timer spin_;
};

} // namespace tavrin
