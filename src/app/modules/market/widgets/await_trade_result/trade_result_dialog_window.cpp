#include "app/modules/market/widgets/await_trade_result/trade_result_dialog_window.h"

#include "app/modules/market/widgets/await_trade_result/trade_result_dialog.h"
#include "app/widgets/overlay/window_layer.h"
#include "theme/kit_role_colors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QRgb kBarrier = kKitRoleColors.dialogBarrier;

// The application window the result belongs over. When a dialog of its
// own (a pop-up notice, say) is the active window, the result goes over the
// window that dialog belongs to, never inside the dialog's small card.
QWidget *hostWindow()
{
    QWidget *active = QApplication::activeWindow();
    while (active && active->inherits("QDialog") && active->parentWidget())
        active = active->parentWidget()->window();
    if (active && !active->inherits("QDialog"))
        return active;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->inherits("QDialog") && !(widget->windowType() == Qt::Popup))
            return widget;
    }
    return nullptr;
}

class WindowHandle : public TradeResultDialogHandle {
public:
    explicit WindowHandle(TradeResultDialogWindow *window) : window_(window) {}
    bool isOpen() const override { return window_ && !window_->isDismissed(); }
    void close() override
    {
        if (window_)
            window_->dismiss();
    }

private:
    QPointer<TradeResultDialogWindow> window_;
};

} // namespace

TradeResultDialogWindow::TradeResultDialogWindow(QWidget *window, TradeResultDialogController &controller,
                                                 std::function<void()> completed)
    : QDialog(window, Qt::FramelessWindowHint), completed_(std::move(completed))
{
    setObjectName(QStringLiteral("tradeResultDialogWindow"));
    setModal(true);
    new WindowLayer(*this, window);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    content_ = new TradeResultDialog(controller, this);
    layout->addWidget(content_, 0, Qt::AlignCenter);
}

TradeResultDialogWindow::~TradeResultDialogWindow()
{
    content_->detach();
    // Gone with its window: the owner learns it in a later turn.
    if (auto completed = std::move(completed_))
        QTimer::singleShot(0, qApp, std::move(completed));
}

TradeResultDialogWindow *TradeResultDialogWindow::of(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (auto *dialog : window->findChildren<TradeResultDialogWindow *>(Qt::FindDirectChildrenOnly)) {
        if (!dialog->isDismissed())
            return dialog;
    }
    return nullptr;
}

void TradeResultDialogWindow::dismiss()
{
    if (dismissed_)
        return;
    dismissed_ = true;
    content_->detach();
    hide();
    done(QDialog::Rejected);
    // The owner learns in a later turn that the dialog has gone.
    if (auto completed = std::move(completed_))
        QTimer::singleShot(0, qApp, std::move(completed));
    completed_ = {};
    deleteLater();
}

void TradeResultDialogWindow::reject()
{
    // Escape and the window manager's close do not end the dialog.
}

void TradeResultDialogWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kBarrier));
}

std::unique_ptr<TradeResultDialogHandle> TradeResultDialogWindowPresenter::open(TradeResultDialogController &controller,
                                                                                 std::function<void()> completed)
{
    auto *window = new TradeResultDialogWindow(hostWindow(), controller, std::move(completed));
    window->open();
    return std::make_unique<WindowHandle>(window);
}

} // namespace tavrin
