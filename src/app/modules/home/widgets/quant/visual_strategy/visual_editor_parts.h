#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_look.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QStringList>

#include <functional>
#include <optional>

class QBoxLayout;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;

namespace tavrin {

// The colours of the editor for a view, by the theme in effect for it.
VisualEditorColors visualColors(const QWidget *view);

struct VisualTextOptions {
    double size = 11;
    bool bold = false;
    std::optional<QColor> color = std::nullopt;
    bool muted = false;
    bool translate = true;
    int maxLines = 2;
};
// A text in the font "Inter", at most the given lines with an ellipsis.
FinancialText *visualText(const QString &text, QWidget *parent, VisualTextOptions options = {});
// A plain-text label in the same look whose text the caller sets, already
// in the user's language (counts, states, messages).
QLabel *visualLabel(QWidget *parent, VisualTextOptions options = {});

// A button that runs its action when clicked; without one it is disabled.
class VisualActionButton : public QAbstractButton {
public:
    void setAction(std::function<void()> action);

protected:
    explicit VisualActionButton(QWidget *parent);

private:
    std::function<void()> action_;
};

// A small square icon button keyed "visual-action-" + its label, with the
// translated label as tool tip; without an action it is disabled and its
// icon muted.
class VisualIconButton : public VisualActionButton {
    Q_OBJECT

public:
    VisualIconButton(const QString &label, Icon glyph, QWidget *parent, int side = 26);
    void setSelected(bool selected);
    void setGlyph(Icon glyph, std::optional<QColor> color = std::nullopt);
    bool isSelected() const noexcept { return selected_; }
    QSize sizeHint() const override { return QSize(side_, side_); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString label_;
    Icon glyph_;
    std::optional<QColor> color_;
    bool selected_ = false;
    int side_;
};

// An icon and a label in a rounded chip; the primary one is filled in the
// action green. As a button, without an action it is inert and faint, and
// selected it has an accent outline.
class VisualChipButton : public VisualActionButton {
    Q_OBJECT

public:
    VisualChipButton(const QString &label, Icon glyph, QWidget *parent, bool primary = false);
    void setLabel(const QString &label);
    const QString &label() const noexcept { return label_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString label_;
    Icon glyph_;
    bool primary_;
    bool selected_ = false;
};

// A frameless scroll area that sizes its content; with the content's own
// fill turned off after setWidget (which turns it on), the panel shows.
QScrollArea *visualScrollArea(QWidget *parent);
// A short vertical line between toolbar groups.
QWidget *visualDivider(QWidget *parent);
// A small bordered label, translated.
QLabel *visualBadge(const QString &text, QWidget *parent);
// A section heading of the properties panel.
QWidget *visualPropertyHeading(const QString &text, QWidget *parent);
// The style sheet of the editor's text fields.
QString visualFieldStyle(const VisualEditorColors &colors, double size = 11);

// A row of tabs over a bottom line, scrolling sideways when narrow. Tabs
// are keyed "visual-tab-" + their label and updated in place.
class VisualTabBar : public QWidget {
    Q_OBJECT

public:
    VisualTabBar(std::function<void(const QString &)> chosen, QWidget *parent, bool vertical = false);
    void setTabs(const QStringList &labels, const QString &selected);

private:
    class Tab;
    std::function<void(const QString &)> chosen_;
    QHBoxLayout *row_ = nullptr;
    QBoxLayout *box_ = nullptr;
    QList<Tab *> tabs_;
};

// The dense choice control of the properties panel: the field look with
// an up-down glyph at its right end.
class VisualDropdown : public QComboBox {
    Q_OBJECT

public:
    explicit VisualDropdown(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
};

// The rounded panel frame: line border, panel fill, children clipped; its
// column holds the panel inside the border.
class VisualFrame : public QFrame {
    Q_OBJECT

public:
    explicit VisualFrame(QWidget *parent);
    QVBoxLayout *column() const noexcept { return column_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *column_ = nullptr;
};

} // namespace tavrin
