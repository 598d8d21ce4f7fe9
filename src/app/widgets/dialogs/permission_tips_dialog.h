#pragma once

#include <QCoroTask>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace tavrin {

// The tip shown when the system refused a permission (photos, camera,
// microphone): a title, a message and two buttons, "我知道了" (outlined,
// closes) and "前往设置" (filled: opens the system's settings of the
// application, then closes). Texts are desktop source texts, shown in the
// catalogue's language.
class PermissionTipsDialog : public QDialog {
    Q_OBJECT

public:
    using SettingsOpener = std::function<void()>;

    PermissionTipsDialog(const QString &title, const QString &message, QWidget *parent = nullptr);

    QPushButton *dismissButton() const { return dismiss_; }
    QPushButton *settingsButton() const { return settings_; }

    // What "前往设置" opens: by default the system's privacy settings where
    // the system has such a page (Windows), else nothing. Tests replace it.
    static void setSettingsOpener(SettingsOpener opener);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *title_;
    QLabel *message_;
    QPushButton *dismiss_;
    QPushButton *settings_;
};

// Opens the tip as a window-modal dialog over the parent (the active window
// when none is given); completes once it is open. It deletes itself when
// closed.
QCoro::Task<> permissionTipsDialog(QString title, QString message, QWidget *parent = nullptr);

} // namespace tavrin
