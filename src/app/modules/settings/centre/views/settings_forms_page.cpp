#include "app/modules/settings/centre/views/settings_forms_page.h"

#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/screen/screen_adapter.h"

#include <QEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>

namespace tavrin {

SettingsFormsPage::SettingsFormsPage(QWidget *parent) : QWidget(parent), forms_(new QStackedLayout(this)) {}

SettingsFormsPage::~SettingsFormsPage() = default;

void SettingsFormsPage::buildForms()
{
    // The old forms' listeners go first: nothing reaches a form being dropped.
    subscriptions_.clear();
    for (QWidget *old : {compact_, desktop_}) {
        if (old) {
            forms_->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    compact_ = nullptr;
    desktop_ = nullptr;
    // Both forms join the stack before either is chosen: adding the first
    // lays the page out, and a form chosen then must already be in it.
    QWidget *compact = buildCompact();
    QWidget *desktop = buildDesktop();
    forms_->addWidget(compact);
    forms_->addWidget(desktop);
    compact_ = compact;
    desktop_ = desktop;
    showFormFor(width());
}

void SettingsFormsPage::keep(Subscription subscription)
{
    subscriptions_.push_back(std::move(subscription));
}

void SettingsFormsPage::setCompactAppBar(QWidget *bar)
{
    appBar_ = bar;
    showFormFor(width());
}

bool SettingsFormsPage::isDesktopForm() const
{
    return desktop_ && forms_->currentWidget() == desktop_;
}

void SettingsFormsPage::showFormFor(qreal width)
{
    if (compact_ && desktop_)
        forms_->setCurrentWidget(DesktopLayoutContext::isDesktopFrame(width) ? desktop_ : compact_);
    if (appBar_)
        appBar_->setFixedHeight(withPad(width, 56, qRound(ScreenAdapter::instance().scaledHeight(80))));
}

void SettingsFormsPage::resizeEvent(QResizeEvent *event)
{
    showFormFor(event->size().width());
    QWidget::resizeEvent(event);
}

void SettingsFormsPage::rebuildLater()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        buildForms();
    });
}

void SettingsFormsPage::changeEvent(QEvent *event)
{
    // The change may arrive inside a handler of a view that a rebuild
    // deletes (the language row that was tapped).
    if (event->type() == QEvent::LanguageChange)
        rebuildLater();
    QWidget::changeEvent(event);
}

} // namespace tavrin
