#pragma once

#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavrin {

// The language chooser: one row per offered language in their fixed
// order, the current one marked. A tap on a row, the current one too,
// hands its code to the owner; the owner gives the new current code back.
class LanguageSettingPage : public SettingsFormsPage {
    Q_OBJECT

public:
    struct Settings {
        QString currentLanguage;
        std::function<void(QString code)> onLanguageSelected;
        std::function<void()> onBack;
    };

    explicit LanguageSettingPage(Settings settings, QWidget *parent = nullptr);
    ~LanguageSettingPage() override;

    const QString &currentLanguage() const { return settings_.currentLanguage; }
    // Marks another row; the rows are drawn again in a later turn.
    void setCurrentLanguage(const QString &code);
    // Keeps a subscription for the page's life.
    void follow(Subscription subscription);

    // The rows of the form shown with their codes, in order.
    QList<std::pair<QWidget *, QString>> rows() const;

protected:
    QWidget *buildCompact() override;
    QWidget *buildDesktop() override;

private:
    QWidget *mark(const QString &code) const;

    Settings settings_;
    QList<std::pair<QWidget *, QString>> compactRows_;
    QList<std::pair<QWidget *, QString>> desktopRows_;
    std::vector<Subscription> follows_;
};

} // namespace tavrin
