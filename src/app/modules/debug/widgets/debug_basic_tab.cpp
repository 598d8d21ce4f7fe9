/*
 * Shows the endpoint switch and keeps it in step with the debug service. A click passes the
 * opposite of the shown state to the service, and the subscription sets the switch from the
 * service's value, so the service holds the state and the tab only mirrors it.
 */
#include "app/modules/debug/widgets/debug_basic_tab.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/widgets/debug_divider.h"
#include "app/services/debug/debug_service.h"
#include "app/widgets/setting_item/setting_item_widget.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

DebugBasicTab::DebugBasicTab(std::shared_ptr<DebugService> service, QWidget *parent)
    : QWidget(parent), service_(std::move(service)),
      version_(new QLabel(fullDesktopText(QStringLiteral("当前debug版本: 64")), this)),
      hint_(new QLabel(fullDesktopText(QStringLiteral("切换后需要重新登入")), this)), divider_(new DebugDivider(this)),
      switch_(new SettingsSwitch)
{
    for (QLabel *label : {version_, hint_}) {
        // Plain text keeps any markup in a translation from being interpreted.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    // Asked once, when the tab is built; the switch is not enabled or disabled again later.
    switch_->setEnabled(DebugService::canOpenDevApi());
    // The second pair of parentheses reads the current value, so the switch starts in the right
    // position.
    switch_->setOn(service_->openDevApi()());
    auto *row = new SettingItemWidget(fullDesktopText(QStringLiteral("是否开启测试环境API")), switch_, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(version_);
    layout->addWidget(row);
    layout->addWidget(hint_);
    layout->addWidget(divider_);
    layout->addStretch(1);

    connect(switch_, &SettingsSwitch::clicked, this, [this] { service_->onChangeOpenDevApi(!switch_->isOn(), true); });
    // The callback holds a bare this, so the subscription must not outlive the tab. It is declared
    // after service_ and is therefore destroyed before it.
    openDevApi_ = service_->openDevApi().subscribe([this](bool on) { switch_->setOn(on); });
    applyTheme();
}

void DebugBasicTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DebugBasicTab::applyTheme()
{
    TextStyle body = TextSchemeExtension::bodyMediumTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*version_, body);
    TextStyle small = TextSchemeExtension::bodySmallTextStyle(this);
    small.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*hint_, small);
}

} // namespace tavrin
