#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace tavrin {

// The workspace's find panel: the find field (Enter or the down arrow finds
// the next match, the close icon hides the panel) and the replace field
// with "全部替换". It shows the texts of the active file, which keeps them.
class SourceFindPanel : public QWidget {
public:
    struct Actions {
        std::function<void()> findNext;
        std::function<void()> close;
        std::function<void()> replaceAll;
        // Either field was edited: the find text and the replace text.
        std::function<void(const QString &, const QString &)> edited;
    };

    SourceFindPanel(Actions actions, QWidget *parent = nullptr);
    void showTexts(const QString &find, const QString &replace);
    QLineEdit &findField() const { return *find_; }
    QLineEdit &replaceField() const { return *replace_; }

private:
    Actions actions_;
    QLineEdit *find_ = nullptr;
    QLineEdit *replace_ = nullptr;
};

} // namespace tavrin
