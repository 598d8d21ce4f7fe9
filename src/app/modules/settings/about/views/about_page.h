#pragma once

#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <QList>

#include <memory>

namespace tavrin {

class AboutLogic;
class DependencyContainer;
class FinancialText;

// What is known about the running copy: app version, build number,
// platform, system version and the app's and the system's languages, each
// "--" until it has been read.
class AboutPage : public SettingsFormsPage {
    Q_OBJECT

public:
    // The controller is the registered one (registered now when none is).
    explicit AboutPage(DependencyContainer &container, QWidget *parent = nullptr);
    ~AboutPage() override;

    AboutLogic &logic() const { return *logic_; }
    // The six values of the form shown, in row order.
    QList<FinancialText *> values() const { return isDesktopForm() ? desktopValues_ : compactValues_; }

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;

private:
    QList<QWidget *> infoRows(bool framed, QList<FinancialText *> &values);

    std::shared_ptr<AboutLogic> logic_;
    QList<FinancialText *> compactValues_;
    QList<FinancialText *> desktopValues_;
};

} // namespace tavrin
