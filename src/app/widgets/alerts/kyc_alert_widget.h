#pragma once

#include "app/widgets/alerts/alert_view.h"
#include "theme/kit_role_colors.h"

#include <functional>

class QLabel;

namespace tavrin {

class KycVerifyButton;

// The bar that tells an old user how many days are left to verify their
// identity: a window-wide dark strip, the same in both themes, with the
// sentence on the left (the days in amber) and the verify button on the
// right.
class KYCAlertWidget : public AlertView {
    Q_OBJECT

public:
    static constexpr QRgb barColor = kitRoleColors(Brightness::dark).kycReminderBar;
    static constexpr QRgb textColor = kitRoleColors(Brightness::dark).kycReminderText;
    static constexpr QRgb daysColor = kitRoleColors(Brightness::dark).kycReminderDays;

    KYCAlertWidget(int days, std::function<void()> onVerify, QWidget *parent = nullptr);

    QLabel *textLabel() const { return text_; }
    KycVerifyButton *verifyButton() const { return verify_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void retranslate() override;
    void applyTheme() override;

private:
    int days_;
    QLabel *text_;
    KycVerifyButton *verify_;
};

} // namespace tavrin
