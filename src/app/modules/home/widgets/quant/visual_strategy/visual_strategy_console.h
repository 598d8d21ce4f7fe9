#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace tavrin {

class FinancialText;
class VisualIconButton;
class VisualTabBar;

// The console under the canvas: the expression panel, the node output
// placeholder, the message log and the draft's issues, each updated in
// place when what it shows changed.
class VisualStrategyConsole : public QWidget {
    Q_OBJECT

public:
    VisualStrategyConsole(VisualStrategyEditorController &editor, QWidget *parent);
    void refresh();

private:
    QWidget *buildExpression();
    QWidget *buildScrolling(QWidget *content);
    void refreshExpression();
    void refreshIssues();

    VisualStrategyEditorController &editor_;
    VisualTabBar *tabs_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    VisualTabBar *entries_ = nullptr;
    VisualIconButton *copy_ = nullptr;
    QLabel *expression_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *statusIcon_ = nullptr;
    QLabel *log_ = nullptr;
    QWidget *issues_ = nullptr;
    QVBoxLayout *issuesColumn_ = nullptr;
    QStringList shownIssues_;
    QString issuesLanguage_;
    bool issuesBuilt_ = false;
    std::optional<bool> shownClean_;
};

// The code view in place of the canvas: the draft's whole JSON.
class VisualStrategyCodeView : public QWidget {
    Q_OBJECT

public:
    VisualStrategyCodeView(VisualStrategyEditorController &editor, QWidget *parent);
    // Shows the draft's JSON again when it is shown and the draft changed.
    void refresh(bool draftChanged);

private:
    VisualStrategyEditorController &editor_;
    QPlainTextEdit *text_ = nullptr;
    bool stale_ = true;
};

} // namespace tavrin
