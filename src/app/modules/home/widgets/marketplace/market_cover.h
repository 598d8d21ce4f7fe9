#pragma once

#include <QString>

class QWidget;

namespace tavrin {

// The cover image of a listing or draft from its Base64 text: nothing (an
// empty box) when the text is not Base64 or decodes to more than 512 KiB,
// "封面图片无法显示" when the bytes are no image, else the image 200 px
// high, fitted and aligned left.
QWidget *marketCover(const QString &base64, QWidget *parent = nullptr);

} // namespace tavrin
