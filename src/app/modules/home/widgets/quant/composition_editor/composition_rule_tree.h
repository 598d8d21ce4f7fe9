#pragma once

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_field_text.h"
#include "app/modules/home/widgets/quant/controllers/composition_rule_rows.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// One card's condition tree in the rule view, painted by one view from
// its rows: a card holds up to 160 slots, and a widget for each select
// and button made every build of the view far slower than its goal. The
// controls look and answer as the editor's buttons and selects do (hover,
// tool tips, pointer, Tab and Space); a select becomes a real one where
// the user opens it.
class CompositionRuleTree final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        // A button was pressed; `below` is the global point under its
        // left edge, where a menu opens.
        std::function<void(const CompositionRuleControl &, QPoint below)> press;
        // The settings of the real select for a select control.
        std::function<QuantWorkbenchSelect::Settings(const CompositionRuleControl &)> select;
    };

    CompositionRuleTree(QList<CompositionRuleRow> rows, Actions actions, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    const QList<CompositionRuleRow> &rows() const noexcept { return rows_; }
    // Where the control with that key is, at the current width.
    std::optional<QRect> controlRect(const QString &key) const;
    // The real select made where the user opened one, or none.
    QuantWorkbenchSelect *openedSelect() const { return opened_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A control (or text) of a row, placed.
    struct Placed {
        QRect rect;
        int row = 0;
        int index = 0;
    };
    struct Arrangement {
        int width = -1;
        int height = 0;
        QList<Placed> placed;
        // Each row's band, top to bottom, and its first placed control.
        QList<QRect> bands;
        QList<int> firsts;
    };

    const Arrangement &arranged(int width) const;
    Arrangement arrange(int width) const;
    QSize buttonSize(const QString &text) const;
    // Each row's controls and texts measured, in order.
    const QList<QList<QSize>> &hints() const;
    const CompositionRuleControl &controlOf(const Placed &placed) const;
    // The placed control under a point, or -1.
    int controlAt(QPoint point) const;
    void setHovered(int index);
    void setFocused(int index);
    void activate(int index);
    void openSelect(int index);
    void repaintPlaced(int index);
    // The colours and fonts every control is painted in.
    struct Looks {
        CompositionColors colors;
        QFont button;
        QFont field;
    };
    Looks looks() const;
    void paintControl(QPainter &painter, const QRect &box, const CompositionRuleControl &control, bool highlighted,
                      const Looks &looks) const;
    // How a select's text is drawn over its field.
    CompositionFieldText fieldText(const CompositionRuleControl &control, const CompositionColors &colors) const;
    // What a control's picture shows, as a key of the shared pictures.
    static QString lookOf(const CompositionRuleControl &control, const CompositionColors &colors);
    // What the field or frame under a control's text shows.
    static QString fieldLookOf(const CompositionRuleControl &control, const CompositionColors &colors);

    QList<CompositionRuleRow> rows_;
    Actions actions_;
    // The two widths asked most lately (the layout asks for the width it
    // is about to give, then lays out at it).
    mutable Arrangement current_;
    mutable Arrangement previous_;
    mutable QHash<int, int> heights_;
    mutable QList<QList<QSize>> hints_;
    int hovered_ = -1;
    int pressed_ = -1;
    int focused_ = -1;
    QPointer<QuantWorkbenchSelect> opened_;
    QString openedKey_;
};

} // namespace tavrin
