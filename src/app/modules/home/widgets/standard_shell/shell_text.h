#pragma once

#include "app/widgets/desktop_kit/elided_text_label.h"
#include "theme/kit_role_colors.h"

namespace tavrin {

// The colours the standard shell's texts take, read from the theme in effect.
enum class ShellTone { strong, muted, primary, onPrimary, gain, loss, white };

QColor shellToneColor(const QWidget *context, ShellTone tone);

// Rise green and fall red of the standard shell.
inline constexpr QRgb kShellGain = kitRoleColors(Brightness::dark).rise;
inline constexpr QRgb kShellLoss = kitRoleColors(Brightness::dark).fall;

// Where a shown text comes from: shown as it is, a translation key, or a
// Chinese desktop text through the desktop catalogue. Keys and desktop
// texts are looked up again when the language changes.
struct ShellTextSource {
    enum class Kind { plain, key, desktop };
    QString text;
    Kind kind = Kind::plain;

    static ShellTextSource plain(QString text) { return {std::move(text), Kind::plain}; }
    static ShellTextSource key(QString key) { return {std::move(key), Kind::key}; }
    static ShellTextSource desktop(QString text) { return {std::move(text), Kind::desktop}; }
    QString shown() const;
};

struct ShellTextLook {
    double size = 13;
    int weight = 400;
    ShellTone tone = ShellTone::strong;
};

// A plain-text line (or lines) of the standard shell, restyled when the
// theme changes and re-translated when the language does.
class ShellText : public ElidedTextLabel {
    Q_OBJECT

public:
    ShellText(ShellTextSource source, ShellTextLook look, int maxLines = 1, QWidget *parent = nullptr);

    void setSource(ShellTextSource source);
    void setLook(ShellTextLook look);
    void setTone(ShellTone tone);
    const ShellTextLook &look() const noexcept { return look_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    ShellTextSource source_;
    ShellTextLook look_;
};

} // namespace tavrin
