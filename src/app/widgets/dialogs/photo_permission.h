#pragma once

#include <QCoroTask>

namespace tavrin {

// Whether the photo library may be read before photos are picked (chat,
// support tickets). A desktop system grants every application its files,
// so the answer is granted and the refusal tip (permissionTipsDialog with
// "无法访问相册") is never needed here.
QCoro::Task<bool> checkPhotoPermission();

} // namespace tavrin
