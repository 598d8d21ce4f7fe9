#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

class OutlinedTextField;
class ProfileEditorFrame;
class ProfileText;

// The editor of one free-text profile value: a single-line field, checked
// only on "OK" (an empty text is refused, blanks alone pass), whose whole
// text goes to `onSave` untrimmed. With `popAfterSave` the page steps
// back right after handing the text over, without waiting for the save.
class PageTextEditor : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        std::function<void(QString)> onSave;
        QString title;    // translated
        QString hintText; // translated
        QString value;
        bool popAfterSave = true;
    };

    explicit PageTextEditor(Settings settings, std::function<void()> onBack = {}, QWidget *parent = nullptr);

    // The text being edited.
    const QString &nickName() const { return nickName_; }
    OutlinedTextField *field() const { return field_; }
    ProfileEditorFrame *frame() const { return frame_; }
    // The desktop side panel's current value.
    ProfileText *currentValue() const { return current_; }
    // What "OK" does.
    void submit();

private:
    Settings settings_;
    std::function<void()> onBack_;
    QString nickName_;
    OutlinedTextField *field_;
    ProfileText *current_;
    ProfileEditorFrame *frame_;
};

} // namespace tavrin
