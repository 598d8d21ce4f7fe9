/*
 * Gives the account views shared helpers for starting controller work and for making and styling
 * labels.
 */
#include "app/modules/account/flow/views/account_views.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/async/quiet_task.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLabel>

namespace tavrin {

void runFromView(QCoro::Task<void> work, const QString &what)
{
    // The caller gets nothing back to await or cancel; `what` labels the work.
    startDetached(awaitQuietly(std::move(work), what), what);
}

QLabel *accountPlainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Without this Qt would guess the format, and a text such as "<b>" could be taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void styleAccountHeadline(QLabel &label)
{
    // The colour is read once here, so call this again after a theme change.
    TextStyle style = TextSchemeExtension::headlineLargeTextStyle(&label);
    style.color = ColorSchemeExtension::onSurfaceColor(&label).rgba();
    applyTextStyle(label, style);
}

void styleAccountTips(QLabel &label)
{
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(&label);
    style.color = ColorSchemeExtension::onSurfaceVariantColor(&label).rgba();
    applyTextStyle(label, style);
}

} // namespace tavrin
