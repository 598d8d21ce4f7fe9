#include "app/modules/home/workbench/layout/dock_validation.h"

namespace tavrin {

const DockValidation &DockValidation::success()
{
    static const DockValidation valid;
    return valid;
}

DockValidation DockValidation::failure(QString message)
{
    return DockValidation{false, std::move(message)};
}

} // namespace tavrin
