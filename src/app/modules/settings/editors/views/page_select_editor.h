#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class ProfileEditorFrame;
class ProfileText;
class SelectOptionRow;
class SettingsDesktopActionTile;

// The editor of a profile value chosen out of a short list of translation
// keys, one row per option in their order. A tap selects its option;
// nothing can be deselected, and an initial value that is no option
// selects nothing. "OK" hands the selected key (possibly empty) to
// `onSelect` and steps back.
class PageSelectEditor : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString title; // translated
        QStringList options;
        QString value;
        std::function<void(QString)> onSelect;
    };

    explicit PageSelectEditor(Settings settings, std::function<void()> onBack = {}, QWidget *parent = nullptr);

    const QString &selected() const { return selected_; }
    // What a tap on the option's row does.
    void choose(const QString &option);
    // What "OK" does.
    void submit();

    ProfileEditorFrame *frame() const { return frame_; }
    const QList<SelectOptionRow *> &compactRows() const { return compactRows_; }
    const QList<SettingsDesktopActionTile *> &desktopRows() const { return desktopRows_; }
    // The desktop side panel's selected option.
    ProfileText *selectedValue() const { return selectedValue_; }

private:
    void rebuildDesktopRows(const QString &previous);

    Settings settings_;
    std::function<void()> onBack_;
    QString selected_;
    QList<SelectOptionRow *> compactRows_;
    QList<SettingsDesktopActionTile *> desktopRows_;
    QVBoxLayout *desktopColumn_;
    ProfileText *selectedValue_;
    ProfileEditorFrame *frame_;
};

} // namespace tavrin
