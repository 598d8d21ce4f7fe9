#pragma once

#include "app/modules/account/login/views/login_overlay_dialog.h"
#include "app/modules/settings/security/controllers/security_flows.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class QLabel;

namespace tavrin {

// The chooser of the forgotten-password recovery: a heading, a divider and
// one row per way (SMS code, e-mail code, security question). A row closes
// it with its way.
class RecoveryChooser : public LoginOverlayDialog {
    Q_OBJECT

public:
    static constexpr int maxWidth = 460;

    explicit RecoveryChooser(QWidget *anchor);

    // The rows in the order of the ways.
    const QList<QWidget *> &rows() const { return rows_; }
    std::optional<RecoveryWay> choice() const { return choice_; }

    // Opens the chooser over the anchor's window; completes when it has
    // closed, with the way chosen or none.
    static QCoro::Task<std::optional<RecoveryWay>> ask(QWidget *anchor);

protected:
    void applyTheme() override;

private:
    QLabel *heading_;
    QWidget *divider_;
    QList<QWidget *> rows_;
    std::optional<RecoveryWay> choice_;
};

} // namespace tavrin
