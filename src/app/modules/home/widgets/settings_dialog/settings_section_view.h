#pragma once

#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tavrin {

// The body of one settings section: its title, the subtitle and the rows
// below, redrawn by the observables it follows for as long as it lives.
class SettingsSectionView : public QWidget {
    Q_OBJECT

public:
    SettingsSectionView(const QString &title, QWidget *parent = nullptr);

    void follow(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    // Shows the value now and on every change.
    template <typename T, typename Show>
    void watch(const Observable<T> &value, Show show)
    {
        show(value());
        follow(value.subscribe(std::move(show)));
    }
    // A heading ("语言 / Language") with its muted description.
    void addHeading(const QString &title, const QString &description);
    void addRow(QWidget *row);
    QVBoxLayout *rows() const noexcept { return rows_; }
    // Runs on every theme change, and once now.
    void onRestyle(std::function<void()> restyle);

protected:
    void changeEvent(QEvent *event) override;

private:
    QVBoxLayout *rows_;
    std::vector<Subscription> subscriptions_;
    QList<std::function<void()>> restyles_;
    QList<QWidget *> muted_;
    bool restyling_ = false;
};

class SettingsSwitch;

// A switch row: title, muted description and the settings switch at the
// right; a press anywhere on the row reports the opposite of its value.
class SettingsSwitchRow : public QWidget {
    Q_OBJECT

public:
    SettingsSwitchRow(const QString &key, const QString &title, const QString &description,
                      std::function<void(bool)> toggled, QWidget *parent = nullptr);

    void setChecked(bool on);
    bool isChecked() const;
    SettingsSwitch *toggle() const noexcept { return switch_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void press();

    std::function<void(bool)> toggled_;
    SettingsSwitch *switch_;
};

} // namespace tavrin
