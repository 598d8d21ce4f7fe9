#pragma once

#include "app/modules/account/login/views/login_themed_frame.h"

class QLabel;

namespace tavrin {

class FinancialText;
class LogoSloganWidget;

// The sign-in page's workspace side: the brand header with its headline
// above a fixed preview board of the desk (window dots, navigation tiles,
// three figures and two strips). Nothing in it reacts to data or input.
class LoginWorkspacePane : public LoginThemedFrame {
    Q_OBJECT

public:
    explicit LoginWorkspacePane(bool compact, QWidget *parent = nullptr);

    QLabel *headline() const { return headline_; }
    LogoSloganWidget *logo() const { return logo_; }

protected:
    void applyTheme() override;

private:
    QWidget *buildHeader();
    QWidget *buildPreviewBoard();

    bool compact_;
    LogoSloganWidget *logo_ = nullptr;
    QLabel *headline_ = nullptr;
    FinancialText *subline_ = nullptr;
    LoginThemedFrame *board_ = nullptr;
    FinancialText *boardTitle_ = nullptr;
    FinancialText *navigationTitle_ = nullptr;
};

} // namespace tavrin
