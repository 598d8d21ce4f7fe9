#pragma once

#include "app/modules/account/login/views/login_flow_pages.h"

#include <QWidget>

#include <array>
#include <memory>

class QScrollArea;

namespace tavrin {

class AmbientOrb;
class DependencyContainer;
class LoginAuthPane;
class LoginLogic;
class LoginPageDialogs;
class LoginWorkspacePane;

// The page of "/login": on a window of at least 1120 by 760 one wide card
// with the workspace preview beside the sign-in pane, on a smaller one
// both stacked in one compact card, scrolling when taller than the window.
// Faint orbs lie behind it. Everything it does goes through the
// controller, which the route's binding registers.
class LoginPage : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize wideMinimum{1120, 760};

    explicit LoginPage(LoginFlowPages flows, DependencyContainer &container);
    ~LoginPage() override;

    static bool isCompactFor(QSize available);

    bool isCompact() const { return compact_; }
    LoginWorkspacePane *workspacePane() const { return workspace_; }
    LoginAuthPane *authPane() const { return auth_; }
    const std::shared_ptr<LoginLogic> &logic() const { return logic_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build(bool compact);
    void placeOrbs();
    void applyTheme();

    std::shared_ptr<LoginLogic> logic_;
    std::shared_ptr<LoginPageDialogs> dialogs_;
    std::function<QWidget *(QWidget *parent)> researchEntry_;
    std::array<AmbientOrb *, 3> orbs_{};
    QScrollArea *scroll_;
    QWidget *card_ = nullptr;
    LoginWorkspacePane *workspace_ = nullptr;
    LoginAuthPane *auth_ = nullptr;
    bool compact_ = false;
    bool built_ = false;
};

} // namespace tavrin
