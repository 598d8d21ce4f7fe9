#pragma once

#include "app/modules/kyc/controllers/kyc_status_config.h"
#include "theme/settings_role_colors.h"
#include "theme/text_style.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class FinancialText;
class KycStatusIcon;
class KycStepButton;
class ProgressRing;

// One onboarding step as its status config presents it: the status line
// (spinner or icon and the status text), the step's items, the
// description and the action button, each only when the config has it.
// The compact form is a dark card (the same in both themes) that carries
// the step's title; the desktop form is the body of a desktop panel,
// tinted with the step's status colour.
class KycStepView : public QWidget {
    Q_OBJECT

public:
    enum class Form { compact, desktop };

    struct Settings {
        Form form = Form::compact;
        // The card's title (compact form only).
        QString title;
        KycStatusConfig config;
        QStringList items;
        // A line before the items (compact form).
        QString itemsLead;
        // The colour of the step's status (desktop form).
        QColor statusColor;
        // The pending hint at the end of the line rather than the start.
        bool pendingHintAtEnd = false;
        // Off: the button is grey and does nothing.
        bool active = true;
        std::function<void()> onTap;
    };

    static QColor cardColor() { return QColor::fromRgba(settingsRoleColors(Brightness::dark).kycStepCard); }

    explicit KycStepView(Settings settings, QWidget *parent = nullptr);

    Form form() const { return settings_.form; }
    // What is shown; null or empty for the parts the step does not show.
    FinancialText *statusText() const { return statusText_; }
    ProgressRing *spinner() const { return spinner_; }
    KycStatusIcon *statusIcon() const { return statusIcon_; }
    QStringList shownItems() const { return shownItems_; }
    FinancialText *description() const { return description_; }
    KycStepButton *button() const { return button_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *statusLine();
    QWidget *statusPill();
    QWidget *itemLine(const QString &item);
    // Texts arrive translated; a reviewer's remark among them is shown as
    // the server wrote it.
    FinancialText *text(const QString &shown, TextStyle style, const QColor &color, bool catalogue = true);
    void addDescription();
    void addButton();

    Settings settings_;
    QVBoxLayout *column_;
    FinancialText *statusText_ = nullptr;
    ProgressRing *spinner_ = nullptr;
    KycStatusIcon *statusIcon_ = nullptr;
    QStringList shownItems_;
    FinancialText *description_ = nullptr;
    KycStepButton *button_ = nullptr;
};

} // namespace tavrin
