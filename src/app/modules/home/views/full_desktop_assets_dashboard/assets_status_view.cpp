/*
 * Shows a spinner or a message in place of a panel's content, and switches back to the content
 * when there is neither loading nor an error. The wrapper widget decides which page is on top and
 * passes the error text and the retry callback to the status widget, whose button runs the
 * callback it was last given. Button text and colour are set again whenever the language or style
 * changes.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_status_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"

#include <QEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

AssetsStatusView::AssetsStatusView(QWidget *parent) : QWidget(parent)
{
    pages_ = new QStackedLayout(this);
    spinner_ = centredProgressRing(ProgressRing::Look{22, 3, &TradeDeskPalette::accent}, this);
    spinner_->setObjectName(QStringLiteral("assets-status-spinner"));
    // A stacked layout shows the first widget it receives, so the spinner is up until a message is
    // set.
    pages_->addWidget(spinner_);
    messagePage_ = new QWidget(this);
    auto *column = new QVBoxLayout(messagePage_);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(2);
    column->addStretch(1);
    message_ = new ChromeLabel(QString(), 12.5, &TradeDeskPalette::muted, messagePage_);
    message_->setObjectName(QStringLiteral("assets-status-message"));
    message_->setAlignment(Qt::AlignCenter);
    column->addWidget(message_);
    retry_ = new QPushButton(messagePage_);
    retry_->setObjectName(QStringLiteral("assets-status-retry"));
    retry_->setFlat(true);
    retry_->setCursor(Qt::PointingHandCursor);
    // The callback is looked up at the click, so one connection serves every later message.
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (onRetry_)
            onRetry_();
    });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    pages_->addWidget(messagePage_);
    restyle();
}

void AssetsStatusView::showSpinner() { pages_->setCurrentWidget(spinner_); }

void AssetsStatusView::showMessage(const QString &source, std::function<void()> retry)
{
    message_->setSource(source);
    onRetry_ = std::move(retry);
    // The test reads onRetry_ because retry has just been moved from. With the default empty
    // function the button is hidden.
    retry_->setVisible(bool(onRetry_));
    pages_->setCurrentWidget(messagePage_);
}

bool AssetsStatusView::showsSpinner() const { return pages_->currentWidget() == spinner_; }

// The label keeps its last text while the spinner shows, so the page is checked first to avoid
// returning an old message.
QString AssetsStatusView::message() const { return showsSpinner() ? QString() : message_->source(); }

void AssetsStatusView::restyle()
{
    retry_->setText(fullDesktopText(QStringLiteral("重试")));
    // The sheet goes on the button, so the style change it causes is not sent back to this
    // widget's changeEvent.
    retry_->setStyleSheet(TradeDeskPalette::colorRule(TradeDeskPalette::accent(this)));
}

void AssetsStatusView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        restyle();
    QWidget::changeEvent(event);
}

AssetsLoadingAware::AssetsLoadingAware(QWidget *content, std::function<void()> retry, QWidget *parent)
    : QWidget(parent), content_(content), retry_(std::move(retry))
{
    pages_ = new QStackedLayout(this);
    // The layout takes the content in as a child of this widget. Being added first, it is what
    // shows until setState is called.
    pages_->addWidget(content_);
    status_ = new AssetsStatusView(this);
    pages_->addWidget(status_);
}

void AssetsLoadingAware::setState(bool loading, const std::optional<QString> &error)
{
    // Loading wins over an error: a reload with an old error still set shows the spinner.
    if (loading) {
        status_->showSpinner();
        pages_->setCurrentWidget(status_);
    } else if (error) {
        // The callback is copied, not moved, so it is still there for the next error. An error
        // holding an empty text still brings up this page.
        status_->showMessage(*error, retry_);
        pages_->setCurrentWidget(status_);
    } else {
        pages_->setCurrentWidget(content_);
    }
}

} // namespace tavrin
