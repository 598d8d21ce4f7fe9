/*
 * Answers the photo permission question with yes, without ever suspending.
 */
#include "app/widgets/dialogs/photo_permission.h"

namespace tavrin {

QCoro::Task<bool> checkPhotoPermission()
{
    co_return true;
}

} // namespace tavrin
