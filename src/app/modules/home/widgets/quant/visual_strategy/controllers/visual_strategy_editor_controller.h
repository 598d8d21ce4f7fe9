#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <optional>

namespace tavrin {

// The view state of the visual strategy editor and the actions behind its
// controls, without widgets. Every graph change goes through the draft's
// own operations; this holds only what the editor shows: the canvas
// transformation, the tabs, the last message, the code-view and saving
// flags. Listeners hear of every change of this state and of every
// notification of the draft.
class VisualStrategyEditorController {
public:
    // Saves the draft's stored form; fails by throwing.
    using SaveCallback = std::function<QCoro::Task<void>(JsonObject)>;

    VisualStrategyEditorController(VisualStrategyDocument &document, SaveCallback onSave);
    ~VisualStrategyEditorController();
    VisualStrategyEditorController(const VisualStrategyEditorController &) = delete;
    VisualStrategyEditorController &operator=(const VisualStrategyEditorController &) = delete;

    VisualStrategyDocument &document() const noexcept { return document_; }
    [[nodiscard]] Subscription subscribe(std::function<void()> listener);
    // Ends the waits still running: nothing is applied after them.
    void dispose();

    // ---- Canvas view ----
    const QTransform &transformation() const noexcept { return transformation_; }
    void setTransformation(const QTransform &transformation);
    double scale() const;
    QString scaleLabel() const;
    QSizeF viewport() const noexcept { return viewport_; }
    // A new viewport size; true when the first fit is still to come, which
    // the view runs after the current frame.
    bool setViewport(QSizeF viewport);
    bool fitted() const noexcept { return fitted_; }
    void zoom(double factor);
    void zoomAt(double factor, QPointF anchor);
    void pan(QPointF delta);
    void fit();
    // The overlay texts, translated.
    QString nodeCountText() const;
    bool connectionPending() const { return document_.pendingConnectionSource().has_value(); }
    QString hint() const;
    bool nodeSelected() const { return document_.selected() != nullptr; }

    // ---- Graph actions ----
    // A node of the kind; the view fits after the next frame.
    void add(VisualNodeKind kind);
    void tapOutputPort(const QString &id);
    void tapInputPort(const QString &id);
    void autoLayout();

    // ---- Library and properties ----
    const QString &search() const noexcept { return search_; }
    void setSearch(const QString &text);
    bool isFavorite(VisualNodeKind kind) const { return favorites_.contains(kind); }
    void toggleFavorite(VisualNodeKind kind);
    const QString &propertyTab() const noexcept { return propertyTab_; }
    void setPropertyTab(const QString &tab);
    // Commits a parameter field of the selected node; false when refused.
    bool commitParameter(const QString &key, const QString &text);

    // ---- Header ----
    bool showCode() const noexcept { return showCode_; }
    void toggleCode();
    bool saving() const noexcept { return saving_; }
    // The draft's stored form to onSave, then the revision noted before
    // the call marked saved; on failure `saveFailed` is awaited (the
    // failure dialog) and the draft stays unsaved. Nothing after the
    // editor went.
    QCoro::Task<void> save();
    std::function<QCoro::Task<void>()> saveFailed;

    // ---- Console ----
    const std::optional<QString> &message() const noexcept { return message_; }
    const QString &consoleTab() const noexcept { return consoleTab_; }
    void setConsoleTab(const QString &tab);
    // The four tab labels; the last counts the issues.
    QStringList consoleTabs() const;
    // The label shown selected: the errors tab while the stored tab begins
    // with its prefix, whatever it counts now.
    QString selectedConsoleTab() const;
    const QStringList &issues() const;
    // The entries of the expression panel: one per distinct input title
    // + " 条件", then "组合逻辑".
    QStringList expressionEntries() const;
    const QString &expressionTab() const noexcept { return expressionTab_; }
    void setExpressionTab(const QString &tab);
    // The expression the panel shows for the selected entry.
    QString shownExpression() const;
    // Puts the shown expression in the message log; the text to copy.
    QString copyExpression();

    // A tab label or an issue in the user's language: the errors tab and
    // the issues that lead with a node title are translated in parts.
    static QString shownText(const QString &text);

private:
    void notify();
    void setMessage(QString text);

    VisualStrategyDocument &document_;
    SaveCallback onSave_;
    AliveToken alive_;
    ListenerList<> listeners_;
    QMetaObject::Connection documentConnection_;
    QTransform transformation_;
    QSizeF viewport_{0, 0};
    bool fitted_ = false;
    QString search_;
    QList<VisualNodeKind> favorites_{VisualNodeKind::ema};
    QString consoleTab_ = QStringLiteral("表达式");
    QString propertyTab_ = QStringLiteral("节点属性");
    QString expressionTab_ = QStringLiteral("组合逻辑");
    std::optional<QString> message_;
    bool showCode_ = false;
    bool saving_ = false;
    // The issues of the revision last asked for: moving and selecting
    // leave them as they are.
    mutable qint64 issuesRevision_ = -1;
    mutable QStringList issues_;
};

} // namespace tavrin
