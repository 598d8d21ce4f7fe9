#include "app/modules/account/login/views/login_flow_dialog.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace tavrin {

namespace {

// As tall as its page wants; the dialog's limit caps it.
class FittingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QWidget *content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        const QSize wanted = content->sizeHint().expandedTo(content->minimumSize());
        return QSize(wanted.width() + frame + verticalScrollBar()->sizeHint().width(), wanted.height() + frame);
    }
};

} // namespace

LoginFlowDialog::LoginFlowDialog(std::unique_ptr<QWidget> page, QWidget *anchor)
    : LoginOverlayDialog(maxWidth, anchor), page_(page.release()), scroll_(new FittingScrollArea(card()))
{
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(page_);
    page_->setAutoFillBackground(false);
    content()->addWidget(scroll_, 1);
}

QCoro::Task<void> LoginFlowDialog::showPage(std::unique_ptr<QWidget> page, QWidget *anchor)
{
    // Deleted here rather than on close: the wait resumes in a queued call,
    // which a deletion on close would discard.
    const QPointer<LoginFlowDialog> dialog = new LoginFlowDialog(std::move(page), anchor);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

} // namespace tavrin
