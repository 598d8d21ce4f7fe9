#pragma once

#include <QCoroTask>
#include <QDialog>

#include <memory>

class QScrollArea;

namespace tavrin {

class AccountFlowNavigation;
class OtpPage;
class OtpState;

// The modal bottom sheet that hosts the one-time-code view: a frameless
// card along the bottom edge of the window, with a drag handle at its top
// (dragging it down far enough closes the sheet), its content scrolling
// when the window is short. Accepted only by a successful check.
class OtpSheet : public QDialog {
    Q_OBJECT

public:
    static constexpr int maximumWidth = 640;
    static constexpr int handleAreaHeight = 24;

    OtpSheet(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation, QWidget *window);

    OtpPage *page() const { return page_; }
    QWidget *dragHandle() const { return handle_; }

    // Opens the sheet over the window and completes with true after a
    // successful check, false when it was closed any other way.
    static QCoro::Task<bool> ask(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation,
                                 QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();

    QWidget *window_;
    QWidget *handle_;
    QScrollArea *scroll_;
    OtpPage *page_;
    int dragStartY_ = -1;
    int restingY_ = 0;
};

} // namespace tavrin
