/*
 * Lays out a label and a selection mark in a row that is itself the tap target. The mark holds the
 * only copy of the selected state, and applyTheme reads it back to choose the label's weight.
 */
#include "app/modules/settings/editors/views/select_option_row.h"

#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/selection_indicator.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>

namespace tavrin {

SelectOptionRow::SelectOptionRow(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : SettingsTapTarget(std::move(onTap), std::nullopt, parent),
      label_(new ProfileText(label, ProfileText::body(), this)), indicator_(new SelectionIndicator(selected, this))
{
    // Clicks on the label must fall through to the row; the indicator sets the same attribute on
    // itself.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 14, 4, 14);
    row->setSpacing(12);
    row->addWidget(label_, 1);
    row->addWidget(indicator_);
    // A call made in the base constructor could not reach this override, so the first styling
    // happens here.
    applyTheme();
}

bool SelectOptionRow::isSelected() const
{
    return indicator_->isSelected();
}

void SelectOptionRow::setSelected(bool selected)
{
    indicator_->setSelected(selected);
    // This must follow the indicator's change, or the label would keep the weight of the old
    // state.
    applyTheme();
}

void SelectOptionRow::applyTheme()
{
    TextStyle style = TextSchemeExtension::bodyLargeTextStyle(this);
    style.fontWeight = isSelected() ? 700 : 500;
    style.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*label_->view(), style);
    update();
}

} // namespace tavrin
