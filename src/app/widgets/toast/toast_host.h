#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/notice/app_notice.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// The toasts of a window: a small rounded notice over the bottom middle of
// the window, its text in the desktop text catalogue's language, shown as
// plain text and gone after its duration on the clock. A new toast takes
// the place of the one shown. It takes no input, so the page under it
// keeps working.
class ToastHost : public QWidget, public AppNotice {
    Q_OBJECT

public:
    // Distance of the toast from the window's bottom edge.
    static constexpr int bottomMargin = 72;
    static constexpr int maximumTextWidth = 480;

    // Lies over the window (as its child) for as long as it lives.
    explicit ToastHost(QWidget *window);

    void showNotice(const QString &text, std::chrono::milliseconds duration) override;

    // The text shown now; empty while no toast is shown.
    QString currentText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();
    void place();
    void dismiss();

    QLabel *label_;
    Timer expiry_;
};

} // namespace tavrin
