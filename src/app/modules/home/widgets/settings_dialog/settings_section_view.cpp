/*
 * Builds a settings page as a column of rows under a title, and the bordered switch row that such
 * a page can hold. Colours that depend on the theme are set by stored callbacks, which changeEvent
 * runs again when the style changes. A switch row keeps no value beyond that of its switch: a
 * press only reports the wanted value, and setChecked is what moves the switch.
 */
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"

#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/setting_item/settings_switch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

SettingsSectionView::SettingsSectionView(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new FinancialText(title, {.style = shortcutTextStyle(17, 700)}, this));
    auto *subtitle = new FinancialText(QStringLiteral("管理应用偏好设置"), {.style = shortcutTextStyle(12)}, this);
    muted_.append(subtitle);
    layout->addWidget(subtitle);
    layout->addSpacing(14);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(10);
    layout->addLayout(rows_);
    layout->addStretch(1);
    // The callback reads muted_ when it runs, so descriptions added later by addHeading are
    // recoloured too without callbacks of their own. The subtitle must already be in the list
    // here, because onRestyle runs the callback at once.
    onRestyle([this] {
        for (QWidget *text : muted_)
            setShortcutTextColour(text, FullDesktopPalette::muted(this));
    });
}

void SettingsSectionView::addHeading(const QString &title, const QString &description)
{
    // Only a heading that follows other content gets the extra gap; the first one sits directly
    // under the subtitle's spacing.
    if (rows_->count() > 0)
        rows_->addSpacing(10);
    rows_->addWidget(new FinancialText(title, {.style = shortcutTextStyle(14, 700)}, this));
    auto *text = new FinancialText(description, {.style = shortcutTextStyle(12), .softWrap = true}, this);
    muted_.append(text);
    setShortcutTextColour(text, FullDesktopPalette::muted(this));
    rows_->addWidget(text);
}

void SettingsSectionView::addRow(QWidget *row)
{
    row->setParent(this);
    rows_->addWidget(row);
}

// The callback is kept as long as the view, so whatever it captures must live as long too.
void SettingsSectionView::onRestyle(std::function<void()> restyle)
{
    restyle();
    restyles_.append(std::move(restyle));
}

void SettingsSectionView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A callback may itself cause a style change on this view; the flag keeps that from starting
    // the whole round again.
    if (event->type() != QEvent::StyleChange || restyling_)
        return;
    restyling_ = true;
    for (const auto &restyle : restyles_)
        restyle();
    restyling_ = false;
}

SettingsSwitchRow::SettingsSwitchRow(const QString &key, const QString &title, const QString &description,
                                     std::function<void(bool)> toggled, QWidget *parent)
    : QWidget(parent), toggled_(std::move(toggled)), switch_(new SettingsSwitch(this))
{
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new FinancialText(title, {.style = shortcutTextStyle(13, 600)}, this));
    auto *detail = new FinancialText(description, {.style = shortcutTextStyle(11), .softWrap = true}, this);
    setShortcutTextColour(detail, FullDesktopPalette::muted(this));
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    layout->addWidget(switch_);
    connect(switch_, &SettingsSwitch::clicked, this, &SettingsSwitchRow::press);
}

void SettingsSwitchRow::setChecked(bool on)
{
    switch_->setOn(on);
}

bool SettingsSwitchRow::isChecked() const
{
    return switch_->isOn();
}

// The switch's own click and a release on the row both end here. The switch is not moved, so a
// callback that refuses the change leaves the old value showing.
void SettingsSwitchRow::press()
{
    if (toggled_)
        toggled_(!switch_->isOn());
}

void SettingsSwitchRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row does not count, so a press can be abandoned by dragging away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    press();
}

void SettingsSwitchRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(FullDesktopPalette::raised(this));
    // The pen is centred on the path, so half a pixel of inset keeps the border whole: a 200 by 56
    // row is outlined from 0.5 to 199.5 and from 0.5 to 55.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace tavrin
