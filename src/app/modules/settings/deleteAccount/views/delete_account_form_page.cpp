#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

#include "app/modules/settings/editors/views/profile_app_bar.h"
#include "app/modules/settings/editors/views/see_through_scroll.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/utils/desktop/desktop_layout_context.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

DeleteAccountFormPage::DeleteAccountFormPage(Header header, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), header_(std::move(header)), onBack_(std::move(onBack)), root_(new QVBoxLayout(this))
{
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
}

DeleteAccountFormPage::~DeleteAccountFormPage()
{
    // The form's views go before the values they watch.
    formSubscriptions_.clear();
}

void DeleteAccountFormPage::rebuild()
{
    formSubscriptions_.clear();
    if (form_) {
        form_->hide();
        form_->deleteLater();
    }
    appBar_ = nullptr;
    if (desktop_) {
        QWidget *content = seeThroughScroll(buildDesktopContent());
        form_ = new SettingsDesktopShell({header_.desktopTitle, header_.subtitle, lineIcon(header_.glyph),
                                          content, buildSidePanel(), onBack_},
                                         this);
    } else {
        form_ = new QWidget(this);
        auto *column = new QVBoxLayout(form_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        appBar_ = new ProfileAppBar(header_.compactTitle, onBack_, form_);
        appBar_->fitWindowWidth(width());
        column->addWidget(appBar_);
        QWidget *body = buildCompactBody();
        body->layout()->setContentsMargins(16, 16, 16, 16);
        QScrollArea *scroll = seeThroughScroll(body);
        column->addWidget(scroll, 1);
    }
    root_->addWidget(form_);
    form_->show();
}

void DeleteAccountFormPage::resizeEvent(QResizeEvent *event)
{
    const qreal width = event->size().width();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(width);
    if (desktop != desktop_ || !form_) {
        desktop_ = desktop;
        rebuild();
    }
    if (appBar_)
        appBar_->fitWindowWidth(width);
    QWidget::resizeEvent(event);
}

} // namespace tavrin
