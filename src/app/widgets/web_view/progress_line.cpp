#include "app/widgets/web_view/progress_line.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kLineHeight = 3;

} // namespace

ProgressLine::ProgressLine(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kLineHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressLine::setProgress(double progress)
{
    progress_ = std::clamp(progress, 0.0, 1.0);
    update();
}

void ProgressLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor track = ColorSchemeExtension::primaryColor(this);
    track.setAlphaF(0.18);
    painter.fillRect(rect(), track);
    painter.fillRect(QRectF(0, 0, width() * progress_, height()), ColorSchemeExtension::primaryColor(this));
}

} // namespace tavrin
