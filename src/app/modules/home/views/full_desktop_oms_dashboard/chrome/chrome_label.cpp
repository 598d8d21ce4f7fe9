#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QApplication>
#include <QEvent>

#include <cmath>

namespace tavrin {

QFont chromeFont(double pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(weight);
    return font;
}

ChromeLabel::ChromeLabel(QString source, double pixelSize, ChromeColor color, QWidget *parent)
    : ChromeLabel(std::move(source), pixelSize, color, 1, parent)
{
}

ChromeLabel::ChromeLabel(QString source, double pixelSize, ChromeColor color, int maxLines, QWidget *parent)
    : ElidedTextLabel(maxLines, parent), source_(std::move(source)), pixelSize_(pixelSize), role_(color)
{
    restyle();
}

void ChromeLabel::setSource(QString source)
{
    if (source == source_)
        return;
    source_ = std::move(source);
    // A live value changes its text only: font and colour stay.
    setText(translated_ ? fullDesktopText(source_) : source_);
}

// A live view sets its roles on every quote: only a change restyles.
void ChromeLabel::setColorRole(ChromeColor color)
{
    if (color == role_ && !fixed_.isValid())
        return;
    role_ = color;
    fixed_ = QColor();
    restyle();
}

void ChromeLabel::setFixedColor(const QColor &color)
{
    if (color == fixed_)
        return;
    fixed_ = color;
    restyle();
}

void ChromeLabel::setWeight(QFont::Weight weight)
{
    if (weight == weight_)
        return;
    weight_ = weight;
    restyle();
}

void ChromeLabel::setPixelSize(double pixelSize)
{
    if (pixelSize == pixelSize_)
        return;
    pixelSize_ = pixelSize;
    restyle();
}

void ChromeLabel::setTranslated(bool translated)
{
    if (translated == translated_)
        return;
    translated_ = translated;
    restyle();
}

void ChromeLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle();
    ElidedTextLabel::changeEvent(event);
}

void ChromeLabel::restyle()
{
    // The label asks for a new layout itself when its size changes: a live
    // value of the same width (a price on every quote) lays out no panel.
    setTextFont(chromeFont(pixelSize_, weight_));
    setTextColor(fixed_.isValid() ? fixed_ : role_(this));
    setText(translated_ ? fullDesktopText(source_) : source_);
}

} // namespace tavrin
