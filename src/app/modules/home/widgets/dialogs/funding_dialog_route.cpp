#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"

#include <QShortcut>

namespace tavrin {

FundingDialogRoute::FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing)
    : BoxOverlay(context, content, std::move(sizing), {})
{
    setObjectName(QStringLiteral("fundingDialogRoute"));
    setAttribute(Qt::WA_NoMousePropagation);
    // Escape also while the focus sits in one of the view's fields; a key
    // press reaching the overlay itself ends it as well.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FundingDialogRoute::end);
}

} // namespace tavrin
