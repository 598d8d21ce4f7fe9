#pragma once

#include "theme/text_style.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class InfoIconButton;
class LightTextWidget;

// Where an AlertText stands; the terminal uses `left`, and the value does
// not change the drawing.
enum class AlertAlign { left, center, right };

// A section title followed, a small gap after it, by an information icon
// whose tap shows the section's explanation (the action is optional; the
// icon is drawn without it). Both are centred on the line. The icon is 13
// pixels in the desktop frame and 15 scaled text units otherwise.
class AlertText : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString text = {};
        // The body-medium style when none.
        std::optional<TextStyle> style = {};
        AlertAlign align = AlertAlign::left;
        std::function<void()> onTap = {};
        std::optional<int> maxLines = {};
    };

    explicit AlertText(Settings settings, QWidget *parent = nullptr);

    InfoIconButton &icon() const { return *icon_; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyIconSize();

    Settings settings_;
    // The window whose width picks the icon size.
    QPointer<QWidget> watchedWindow_;
    LightTextWidget *text_;
    InfoIconButton *icon_;
};

} // namespace tavrin
