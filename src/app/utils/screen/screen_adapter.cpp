#include "app/utils/screen/screen_adapter.h"

#include <algorithm>

namespace tavrin {

ScreenAdapter::ScreenAdapter() : ScreenAdapter(QSizeF(designWidth, designHeight)) {}

ScreenAdapter::ScreenAdapter(QSizeF size) : size_(QSizeF(designWidth, designHeight))
{
    setSize(size);
}

ScreenAdapter &ScreenAdapter::instance()
{
    static ScreenAdapter adapter;
    return adapter;
}

void ScreenAdapter::setSize(QSizeF size)
{
    if (size.width() > 0 && size.height() > 0)
        size_.set(size);
}

double ScreenAdapter::scaleWidth() const
{
    return size_.value().width() / designWidth;
}

double ScreenAdapter::scaleHeight() const
{
    return size_.value().height() / designHeight;
}

double ScreenAdapter::scaleRadius() const
{
    return std::min(scaleWidth(), scaleHeight());
}

double ScreenAdapter::scaledWidth(double designPixels) const
{
    return designPixels * scaleWidth();
}

double ScreenAdapter::scaledHeight(double designPixels) const
{
    return designPixels * scaleHeight();
}

double ScreenAdapter::scaledRadius(double designPixels) const
{
    return designPixels * scaleRadius();
}

double ScreenAdapter::scaledFont(double designSize) const
{
    // Minimum text adaptation: text grows only as far as the smaller scale,
    // so a wide desktop window does not blow 14 px up to 68 px.
    return designSize * std::min(scaleWidth(), scaleHeight());
}

} // namespace tavrin
