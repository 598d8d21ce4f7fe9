/*
 * Shows the current value's label on a tool button and offers the choices in a menu built anew at
 * each opening. settings_ holds the choices, the callback and the current value, and both the
 * button text and the menu's check mark are derived from it. Picking an option only calls the
 * callback: the stored value and the button text stay as they were until the owner calls setValue.
 */
#include "app/modules/home/widgets/quant/workbench_controls/quant_workbench_select.h"

#include "app/modules/home/widgets/quant/workbench_controls/quant_workbench_input.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/theme/text_scale.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

QuantWorkbenchSelect::QuantWorkbenchSelect(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (!settings_.label.isEmpty()) {
        auto *label = new QLabel(fullDesktopText(settings_.label), this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(quantWorkbenchFont());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QuantWorkbenchPalette::of(this).muted);
        label->setPalette(palette);
        column->addWidget(label);
    }
    field_ = new QToolButton(this);
    field_->setObjectName(settings_.key);
    field_->setFont(quantWorkbenchFont());
    field_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    field_->setFixedHeight(quantControlHeight(textScaleOf(parentWidget())));
    field_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With no callback or no choices the field is disabled, and open() then returns without a
    // menu.
    field_->setEnabled(settings_.onChanged && !settings_.choices.isEmpty());
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const int height = quantControlHeight(textScaleOf(parentWidget()));
    // The sheet's min and max heights measure the content without the border, so the two 1px
    // borders are taken off: a control height of 30 gives 28 here and 30 on screen. The fill is
    // written with its alpha, the text and line colours without.
    field_->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border:1px solid %3;border-radius:4px;"
                                         "padding:0 9px;text-align:left;font-weight:400;min-height:%4px;max-height:%4px;}")
                              .arg(palette.fieldFill.name(QColor::HexArgb), palette.text.name(), palette.line.name(),
                                   QString::number(height - 2)));
    column->addWidget(field_);
    connect(field_, &QToolButton::clicked, this, &QuantWorkbenchSelect::open);
    refresh();
}

QString QuantWorkbenchSelect::shown(const QString &label) const
{
    return settings_.translateChoices ? fullDesktopText(label) : label;
}

void QuantWorkbenchSelect::refresh()
{
    // The prompt stays when no choice has the current value. The loop does not stop at a match, so
    // among choices with equal values the last one's label is shown.
    QString text = fullDesktopText(QStringLiteral("请选择"));
    for (const auto &[value, label] : settings_.choices) {
        if (value == settings_.value)
            text = shown(label);
    }
    field_->setText(text);
}

void QuantWorkbenchSelect::setValue(const QString &value)
{
    // A value outside the choices is kept and returned by value() as well, though the button then
    // shows the prompt.
    settings_.value = value;
    refresh();
}

void QuantWorkbenchSelect::open()
{
    // Needed because open() is public and can be called without a click, which a disabled button
    // would not deliver.
    if (!field_->isEnabled())
        return;
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu lives on the heap and deletes itself on closing;
    // otherwise each opening would leave one more child behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(settings_.key + QStringLiteral("-menu"));
    // The menu is at least as wide as the field, up to the 600 limit: a field of 240 gives a
    // minimum of 240, one of 800 gives 600.
    menu->setMinimumWidth(std::min(field_->width(), 600));
    menu->setMaximumWidth(600);
    menu->setMaximumHeight(300);
    for (const auto &[value, label] : settings_.choices) {
        QAction *action = menu->addAction(shown(label));
        action->setObjectName(settings_.optionKeyPrefix + value);
        action->setCheckable(true);
        action->setChecked(value == settings_.value);
        // The value is copied into the handler, as the loop variable is gone by the time an option
        // is picked. Picking the option already checked reports it again.
        connect(action, &QAction::triggered, this, [this, chosen = value] {
            if (settings_.onChanged)
                settings_.onChanged(chosen);
        });
    }
    menu->popup(field_->mapToGlobal(QPoint(0, field_->height())));
}

} // namespace tavrin
