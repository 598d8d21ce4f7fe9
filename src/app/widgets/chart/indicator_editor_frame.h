#pragma once

#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tavrin {

// The layout both indicator parameter editors share: the instance row (the
// instance drop-down, add and remove), the tabs "Parameters", "Style" and
// "Visibility", the message line and "Reset to Defaults". The editor fills
// it; the frame only shows what it is given and reports the presses.
class IndicatorEditorFrame : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(int)> select = {};
        std::function<void()> add = {};
        std::function<void()> remove = {};
        std::function<void()> reset = {};
    };
    struct Row {
        QString instanceLabel;
        QStringList instanceLabels;
        int selectedIndex = 0;
        QString addTip;
        QString removeTip;
        bool canAdd = false;
        bool canRemove = false;
        bool canReset = false;
        std::optional<QString> error;
    };

    // The controls are named by the prefix: prefix + "instance", "add",
    // "remove" and "reset".
    IndicatorEditorFrame(QString prefix, Actions actions, QWidget *parent = nullptr);

    // A frame over the whole editor whose presses go to the model's
    // instance operations. The editor keeps the model alive.
    template <typename Model>
    static IndicatorEditorFrame *attach(QWidget *editor, const QString &prefix, Model *model)
    {
        auto *frame = new IndicatorEditorFrame(prefix, {.select = [model](int index) { model->select(index); },
                                                        .add = [model] { model->add(); },
                                                        .remove = [model] { model->removeShown(); },
                                                        .reset = [model] { model->reset(); }});
        fill(editor, frame);
        return frame;
    }

    // The editor's height in a window of the given height.
    static int heightFor(int windowHeight);

    // The row, the message and the buttons; the tabs stay as they are.
    void setRow(const Row &row);
    // New tab pages in place of the old ones; the shown tab stays.
    void setPages(QWidget *parameters, QWidget *style, QWidget *visibility);
    // Extra content under the tabs (the preview), replaced on every call.
    void setFooter(QWidget *footer);

    QTabWidget *tabs() const { return tabs_; }

private:
    static void fill(QWidget *editor, IndicatorEditorFrame *frame);

    QString prefix_;
    Actions actions_;
    QLabel *instanceLabel_ = nullptr;
    QComboBox *instance_ = nullptr;
    QToolButton *add_ = nullptr;
    QToolButton *remove_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QWidget *footerSlot_ = nullptr;
    QWidget *footer_ = nullptr;
    QLabel *error_ = nullptr;
    QPushButton *reset_ = nullptr;
};

} // namespace tavrin
