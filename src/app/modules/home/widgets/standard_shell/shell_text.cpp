/*
 * Gives the shell's labels their wording and colours. ShellText keeps the source and the tone
 * rather than the looked-up text and colour, so it can resolve both again when a language or style
 * change arrives.
 */
#include "app/modules/home/widgets/standard_shell/shell_text.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>

namespace tavrin {

QColor shellToneColor(const QWidget *context, ShellTone tone)
{
    switch (tone) {
    case ShellTone::strong:
        return ColorSchemeExtension::onSurfaceColor(context);
    case ShellTone::muted:
        return ColorSchemeExtension::onSurfaceVariantColor(context);
    case ShellTone::primary:
        return ColorSchemeExtension::primaryColor(context);
    case ShellTone::onPrimary:
        return ColorSchemeExtension::onPrimaryColor(context);
    case ShellTone::gain:
        // Gain and loss are fixed constants and ignore the context widget, so unlike the tones
        // above they do not follow the theme.
        return QColor::fromRgba(kShellGain);
    case ShellTone::loss:
        return QColor::fromRgba(kShellLoss);
    case ShellTone::white:
        return Qt::white;
    }
    // Reached only by a value outside the enum; the result is an invalid colour.
    return {};
}

QString ShellTextSource::shown() const
{
    switch (kind) {
    case Kind::key:
        return keyText(text);
    case Kind::desktop:
        return fullDesktopText(text);
    case Kind::plain:
        // Plain text needs no lookup and leaves the switch for the return below.
        break;
    }
    return text;
}

ShellText::ShellText(ShellTextSource source, ShellTextLook look, int maxLines, QWidget *parent)
    : ElidedTextLabel(maxLines, parent), source_(std::move(source)), look_(look)
{
    setText(source_.shown());
    restyle();
}

void ShellText::setSource(ShellTextSource source)
{
    // Stored before the lookup, because shown() reads the member, and kept for the next language
    // change.
    source_ = std::move(source);
    setText(source_.shown());
}

void ShellText::setLook(ShellTextLook look)
{
    look_ = look;
    restyle();
}

void ShellText::setTone(ShellTone tone)
{
    look_.tone = tone;
    restyle();
}

void ShellText::restyle()
{
    // Starts from the label's own font, so only size and weight are replaced. Sizes are rounded to
    // whole pixels: 12.5 becomes 13.
    QFont font = this->font();
    font.setPixelSize(qRound(look_.size));
    font.setWeight(QFont::Weight(look_.weight));
    setTextFont(font);
    setTextColor(shellToneColor(this, look_.tone));
}

void ShellText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        restyle();
    else if (event->type() == QEvent::LanguageChange)
        setText(source_.shown());
    ElidedTextLabel::changeEvent(event);
}

} // namespace tavrin
