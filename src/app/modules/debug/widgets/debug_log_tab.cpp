/*
 * Mirrors two values of the debug service, the logging switch and the log lines, and sends clicks
 * back to it. The tab keeps no copy of its own: subscriptions set the switch and refill the list
 * when the service reports a change. The constructor also reads both values directly, so the tab
 * is filled from the start.
 */
#include "app/modules/debug/widgets/debug_log_tab.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/widgets/debug_divider.h"
#include "app/services/debug/debug_service.h"
#include "app/widgets/setting_item/setting_item_widget.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

DebugLogTab::DebugLogTab(std::shared_ptr<DebugService> service, QWidget *parent)
    : QWidget(parent), service_(std::move(service)), switch_(new SettingsSwitch),
      clear_(new QPushButton(fullDesktopText(QStringLiteral("清除日志")), this)), divider_(new DebugDivider(this)),
      lines_(new QListWidget(this))
{
    switch_->setOn(service_->showLogger()());
    auto *row = new SettingItemWidget(fullDesktopText(QStringLiteral("是否开启http日志")), switch_, this);
    clear_->setFlat(true);
    clear_->setCursor(Qt::PointingHandCursor);
    // The list is for reading only, so rows cannot be selected.
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->setFrameShape(QFrame::NoFrame);

    auto *clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    clearRow->addWidget(clear_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(row);
    layout->addLayout(clearRow);
    layout->addWidget(divider_);
    // The list takes the height left over by the rows above it.
    layout->addWidget(lines_, 1);

    connect(switch_, &SettingsSwitch::clicked, this, [this] { service_->onChangeShowLogger(!switch_->isOn()); });
    // Only asks the service to clear; inside this class the list widget is changed by showLines
    // alone.
    connect(clear_, &QPushButton::clicked, this, [this] { service_->clearLogs(); });
    showLogger_ = service_->showLogger().subscribe([this](bool on) { switch_->setOn(on); });
    // Both callbacks hold a bare this. The subscriptions are declared last, so they are destroyed
    // first, while service_ and the widget pointers still exist.
    logs_ = service_->logs().subscribe([this](const QStringList &lines) { showLines(lines); });
    // Shows the lines logged before the tab was opened.
    showLines(service_->logs()());
    applyTheme();
}

// Replaces the whole list instead of appending, so a repeated call with the same lines leaves no
// duplicates. The cost grows with the length of the log.
void DebugLogTab::showLines(const QStringList &lines)
{
    lines_->clear();
    lines_->addItems(lines);
}

void DebugLogTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DebugLogTab::applyTheme()
{
    const QString primary = ColorSchemeExtension::primaryColor(this).name(QColor::HexArgb);
    const QString sheet = QStringLiteral("QPushButton { border: none; color: %1; padding: 6px 12px; }").arg(primary);
    // Skips the new polish that Qt would do for an unchanged sheet.
    if (clear_->styleSheet() != sheet)
        clear_->setStyleSheet(sheet);
    TextStyle body = TextSchemeExtension::bodySmallTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*lines_, body);
    lines_->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
}

} // namespace tavrin
