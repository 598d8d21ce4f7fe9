#pragma once

#include "app/modules/account/login/views/login_themed_frame.h"

class QLabel;

namespace tavrin {

class DebugBtnWidget;

// The brand row: a 44 by 44 round badge in the logo colour holding the
// logo at 18 by 18 (five quick taps on it lead to the debug console), then
// the slogan in the title style, wrapping when it must.
class LogoSloganWidget : public LoginThemedFrame {
    Q_OBJECT

public:
    static constexpr int badgeSize = 44;
    static constexpr int logoSize = 18;

    explicit LogoSloganWidget(QString slogan, QWidget *parent = nullptr);

    DebugBtnWidget *logoTrigger() const { return trigger_; }
    QLabel *sloganLabel() const { return slogan_; }

protected:
    void applyTheme() override;

private:
    QWidget *badge_;
    DebugBtnWidget *trigger_;
    QLabel *slogan_;
};

} // namespace tavrin
