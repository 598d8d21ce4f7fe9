#pragma once

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_editor_logic.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class DesktopShortcutSettings;
class ShortcutFilePicker;

// The shortcut editor: the catalogue by category, a search, the command
// table with its edit and reset buttons, and restore, import and export.
// It edits the draft it is given and hands every new draft to onChanged;
// the owner gives it back through setDraft.
class FullDesktopShortcutSettings : public QWidget {
    Q_OBJECT

public:
    // Without a picker, the operating system's file dialogs.
    FullDesktopShortcutSettings(DesktopShortcutSettings &shortcutSettings, DesktopShortcutBindings draft,
                                std::function<void(DesktopShortcutBindings)> onChanged,
                                std::unique_ptr<ShortcutFilePicker> picker = nullptr, QWidget *parent = nullptr);
    ~FullDesktopShortcutSettings() override;

    void setDraft(DesktopShortcutBindings draft) { logic_->setDraft(std::move(draft)); }
    ShortcutEditorLogic &logic() noexcept { return *logic_; }
    bool isCompactLayout() const noexcept { return compact_; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void restyle();
    void refresh();
    void refreshCategories();
    void refreshTable();
    void updateLayoutMode();
    QWidget *buildTableHeading();
    QWidget *groupHeading(const ShortcutTableLine &line);
    QWidget *commandRow(const DesktopShortcutCommand &command);
    void message(const QString &text);
    QCoro::Task<bool> confirmRestore();

    std::unique_ptr<ShortcutFilePicker> picker_;
    std::unique_ptr<ShortcutEditorLogic> logic_;
    bool compact_ = false;
    bool restyling_ = false;

    QList<QPushButton *> tools_;
    QLineEdit *search_ = nullptr;
    QComboBox *categoryBox_ = nullptr;
    QWidget *sideList_ = nullptr;
    QVBoxLayout *sideLayout_ = nullptr;
    QScrollArea *tableScroll_ = nullptr;
    QWidget *tableHeading_ = nullptr;
    QList<QWidget *> muted_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
