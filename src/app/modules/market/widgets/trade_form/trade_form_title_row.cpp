/*
 * Builds a section's title row from an eliding label and an information button, both children of
 * `parent`, which also supplies the theme; the returned layout has no parent yet, so the caller
 * must place it.
 */
#include "app/modules/market/widgets/trade_form/trade_form_title_row.h"

#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tavrin {

QHBoxLayout *tradeFormTitleRow(QWidget *parent, const QString &title, const QColor &accent,
                               std::function<void()> explain)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *label = new ElidedTextLabel(1, parent);
    label->setObjectName(QStringLiteral("tradeFormTitle"));
    TextStyle style = TextSchemeExtension::titleSmallTextStyle(parent);
    style.fontWeight = 600;
    label->setText(title);
    label->setTextFont(style.toFont());
    label->setTextColor(ColorSchemeExtension::onSurfaceColor(parent));
    QPushButton *info = tradeFormInfoButton(accent, parent);
    // With `parent` as the context object, the connection ends when it is destroyed, so `explain`
    // is not called after that.
    QObject::connect(info, &QPushButton::clicked, parent, std::move(explain));
    row->addWidget(label, 0);
    row->addWidget(info, 0);
    row->addStretch(1);
    return row;
}

} // namespace tavrin
