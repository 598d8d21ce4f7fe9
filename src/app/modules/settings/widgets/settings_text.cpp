#include "app/modules/settings/widgets/settings_text.h"

#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/apply_text_style.h"

namespace tavrin {

FinancialText *settingsText(const QString &text, QWidget *parent, int maxLines)
{
    FinancialTextOptions options;
    options.translate = true;
    options.softWrap = true;
    if (maxLines > 0) {
        options.maxLines = maxLines;
        options.overflow = TextOverflow::ellipsis;
    }
    auto *view = new FinancialText(text, options, parent);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a label would take the button's text role and ignore
    // the colour its style gives it.
    view->setForegroundRole(QPalette::WindowText);
    return view;
}

void styleSettingsText(FinancialText &text, TextStyle style, const QColor &color)
{
    style.color = color.rgba();
    applyTextStyle(text, style);
}

} // namespace tavrin
