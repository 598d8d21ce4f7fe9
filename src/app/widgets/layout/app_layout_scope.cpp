#include "app/widgets/layout/app_layout_scope.h"

namespace tavrin {

AppLayoutScope::AppLayoutScope(QWidget *parent) : QWidget(parent) {}

AppLayoutType AppLayoutScope::of(const QWidget *context)
{
    // A scope holds no layout choice of its own, so the answer does not
    // depend on where the view sits.
    Q_UNUSED(context);
    return AppLayoutType::card;
}

bool AppLayoutContext::isTraditionalLayout(const QWidget *context)
{
    return AppLayoutScope::of(context) == AppLayoutType::traditional;
}

} // namespace tavrin
