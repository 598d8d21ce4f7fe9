#pragma once

#include "app/dataSdk/enums/stage_status_enum.h"
#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <QList>

#include <array>
#include <memory>

namespace tavrin {

class FinancialText;
class KycLogic;
class KycStepView;

// The identity verification page: the account holder, what the two
// onboarding steps need and where each stands, and the way into each
// step's web form. Compact below 960 pixels of window width, else the
// desktop settings frame with the holder and a progress overview beside
// the steps. Both forms are built again whenever the steps' records
// change, and when the theme or the language changes.
class KycPage : public SettingsFormsPage {
    Q_OBJECT

public:
    // The controller is the registered one (registered now when none is).
    explicit KycPage(QWidget *parent = nullptr);
    ~KycPage() override;

    KycLogic &logic() const { return *logic_; }

    // The views of the form shown now.
    KycStepView *step(int index) const;
    // The holder's name as shown, and whether the "unverified" pill shows.
    FinancialText *userNameText() const;
    bool showsUnverified() const;
    // The progress overview's status labels (desktop form).
    const QList<FinancialText *> &progressLabels() const { return progressLabels_; }

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;
    void changeEvent(QEvent *event) override;

private:
    struct FormParts {
        std::array<KycStepView *, 2> steps{};
        FinancialText *name = nullptr;
        QWidget *unverified = nullptr;
    };

    KycStepView *stepView(int index, bool compact, FormParts &parts);
    QWidget *profile(bool compact, FormParts &parts);
    QWidget *unverifiedPill();
    QWidget *progressRow(const QString &title, StageStatusEnum status);
    const FormParts &shown() const;
    void navigate(int index);

    std::shared_ptr<KycLogic> logic_;
    FormParts compact_;
    FormParts desktop_;
    QList<FinancialText *> progressLabels_;
};

} // namespace tavrin
