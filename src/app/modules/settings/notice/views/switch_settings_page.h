#pragma once

#include "app/utils/reactive/observable.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;

namespace tavrin {

class SettingsLogic;
class SettingsSwitch;

// One switch row: its title key, the Chinese subtitle of the desktop
// form, its icon and the controller switch it shows.
struct SwitchSettingsRow {
    QString titleKey;
    QString desktopSubtitle;
    Icon glyph;
    QString switchName;
};

// What a page made of switches shows in its two forms.
struct SwitchSettingsContent {
    QString titleKey;
    Icon sectionGlyph; // the compact card's icon
    Icon shellGlyph;   // the desktop frame's icon
    QString shellSubtitle;
    QString sideTitle;
    QString sideDescription;
    QStringList infoKeys; // the side panel's information boxes
    QString contentDescription;
    QList<SwitchSettingsRow> rows;
};

// A settings page of switch rows over the settings controller: the compact
// card below 960 pixels of width, the desktop frame from there on. A row's
// switch and the rest of the row both call `onChange` with the switch's
// name; the switch only shows the controller's value.
class SwitchSettingsPage : public QWidget {
    Q_OBJECT

public:
    SwitchSettingsPage(SwitchSettingsContent content, std::shared_ptr<SettingsLogic> logic,
                       std::function<void(QString)> onChange, std::function<void()> onBack,
                       QWidget *parent = nullptr);
    ~SwitchSettingsPage() override;

    bool isDesktopForm() const;
    QWidget *compactForm() const { return compact_; }
    QWidget *desktopForm() const { return desktop_; }
    // The switches of the form shown, in row order.
    QList<SettingsSwitch *> switches() const;
    // The rows of the form shown, in row order (tap targets).
    QList<QWidget *> rows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCompact();
    QWidget *buildDesktop();
    SettingsSwitch *switchFor(const SwitchSettingsRow &row, QWidget *parent);

    SwitchSettingsContent content_;
    std::shared_ptr<SettingsLogic> logic_;
    std::function<void(QString)> onChange_;
    std::function<void()> onBack_;
    QStackedLayout *forms_;
    QWidget *compact_;
    QWidget *desktop_;
    QWidget *appBar_ = nullptr;
    QList<SettingsSwitch *> compactSwitches_;
    QList<SettingsSwitch *> desktopSwitches_;
    QList<QWidget *> compactRows_;
    QList<QWidget *> desktopRows_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
