/*
 * Builds two dialogs as coroutines, one that creates a strategy and one that renames it. Each
 * function puts together a body widget, adds two callbacks and awaits showFullDesktopDialog for
 * the confirmed value or an empty optional. Both bodies use the same name field: canConfirm runs
 * its check, which shows the refusal in place, and the confirm callback reads the trimmed text.
 * The callbacks reach the field through a QPointer, so they cope with a body that has already been
 * destroyed.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_dialogs.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

namespace {

// Applied to the text as typed, before trimming, so surrounding spaces use up the limit too.
// QLineEdit also cuts a longer initial text down to it.
constexpr int kStrategyNameMaxLength = 120;

// The name field with its label and the refusal under it; it takes the
// focus when the dialog shows.
class QuantStrategyNameField final : public QWidget {
public:
    // The key names the input and, with a suffix, the refusal label: "quant-create-name" also
    // gives "quant-create-name-error".
    QuantStrategyNameField(const QString &key, const QString &text, bool dense, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *label = new QLabel(fullDesktopText(QStringLiteral("策略名称")), this);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(cssColour(FullDesktopPalette::muted(this))));
        field_ = new QLineEdit(text, this);
        field_->setObjectName(key);
        field_->setMaxLength(kStrategyNameMaxLength);
        // All five values go into one arg call, which takes strings and fills the places in a
        // single pass, so the number is turned into text first: dense gives "padding: 4px 8px",
        // otherwise "padding: 7px 8px".
        field_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                             " border-radius: 4px; padding: %4px 8px; font-size: 12px; }"
                                             " QLineEdit:focus { border-color: %5; }")
                                  .arg(cssColour(FullDesktopPalette::panel(this)), cssColour(FullDesktopPalette::text(this)),
                                       cssColour(FullDesktopPalette::line(this)), QString::number(dense ? 4 : 7),
                                       cssColour(FullDesktopPalette::blue(this))));
        error_ = new QLabel(this);
        error_->setObjectName(key + QStringLiteral("-error"));
        error_->setTextFormat(Qt::PlainText);
        error_->setWordWrap(true);
        error_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;")
                                  .arg(cssColour(FullDesktopPalette::role(&DesktopRoleColors::loss, this))));
        // Hidden until a check fails, so the layout keeps no room for an empty line.
        error_->hide();
        column->addWidget(label);
        column->addWidget(field_);
        column->addWidget(error_);
    }

    QLineEdit *field() const { return field_; }

    // Runs the name rule and shows its refusal; true when the name passes.
    bool check(const QStringList &names)
    {
        // Judges the current text on each call. An empty optional means the name passes, which
        // also clears and hides a refusal left by an earlier attempt.
        const std::optional<QString> problem = QuantStrategyList::nameProblem(field_->text(), names);
        error_->setText(problem ? fullDesktopText(*problem) : QString());
        error_->setVisible(problem.has_value());
        return !problem;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // Done on show because the field is built before the dialog is on screen. Selecting
        // everything lets the first keystroke replace the prefilled name.
        field_->setFocus(Qt::OtherFocusReason);
        field_->selectAll();
    }

private:
    QLineEdit *field_;
    QLabel *error_;
};

// One selectable kind of the create dialog.
class QuantStrategyKindRow final : public QAbstractButton {
public:
    QuantStrategyKindRow(const QString &mode, Icon glyph, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
    {
        setObjectName(QStringLiteral("quant-create-mode-") + mode);
        // Keeps the untranslated kind as the button's text; paintEvent translates it when drawing,
        // so the stored value stays independent of the interface language.
        setText(mode);
        setCheckable(true);
        // Exclusive among checkable buttons with the same parent, so the rows must share one
        // parent widget for a click on one to uncheck the other.
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Colours are looked up on each paint, so a repaint picks up the scheme then in effect.
        const QColor accent = FullDesktopPalette::blue(this);
        QColor tint = accent;
        tint.setAlphaF(0.12);
        painter.setPen(QPen(isChecked() ? accent : FullDesktopPalette::line(this), 1));
        painter.setBrush(isChecked() ? tint : FullDesktopPalette::panel(this));
        // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres, which keeps
        // the antialiased border sharp and inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        const QColor ink = isChecked() ? accent : FullDesktopPalette::text(this);
        quantDashboardIcon(glyph_, ink, 16).paint(&painter, QRect(12, height() / 2 - 8, 16, 16));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(FullDesktopPalette::text(this));
        // Leaves 38 pixels free on both sides, for the glyph and the check mark. In a row 300 wide
        // the text spans 38 to 262 and the mark 272 to 288, so they cannot overlap.
        painter.drawText(QRect(38, 0, width() - 76, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         fullDesktopText(text()));
        if (isChecked())
            quantDashboardIcon(Icon::check, accent, 16)
                .paint(&painter, QRect(width() - 28, height() / 2 - 8, 16, 16));
    }

private:
    Icon glyph_;
};

// Translates the text itself, so callers pass the source string. The parent must not be null, as
// the muted colour is looked up through it.
QLabel *createDialogNote(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(fullDesktopText(text), parent);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(cssColour(FullDesktopPalette::muted(parent))));
    return note;
}

} // namespace

QCoro::Task<std::optional<QuantStrategyCreation>> askQuantStrategyCreation(QWidget *context, QString initialName,
                                                                            std::optional<QString> templateName,
                                                                            QStringList names)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *name = new QuantStrategyNameField(QStringLiteral("quant-create-name"), initialName, false, body);
    column->addWidget(name);
    // Shared by the click handlers and the confirm callback, so the choice lives as long as any of
    // them. The starting value also decides which row is checked below, so confirming without a
    // click returns "可视化".
    auto mode = std::make_shared<QString>(QStringLiteral("可视化"));
    for (const auto &[kind, glyph] : {std::pair{QStringLiteral("可视化"), Icon::tree},
                                      std::pair{QStringLiteral("代码"), Icon::code}}) {
        auto *row = new QuantStrategyKindRow(kind, glyph, body);
        row->setChecked(kind == *mode);
        // Copies the kind into the handler, because the pairs exist only while the loop runs.
        // Clicking the row that is already checked just stores the same value again.
        QObject::connect(row, &QAbstractButton::clicked, row, [mode, kind = kind] { *mode = kind; });
        column->addWidget(row);
    }
    column->addWidget(createDialogNote(QStringLiteral("创建后先编辑策略，再进入回测回放测试，查看结果并调整优化。"), body));
    const QPointer<QuantStrategyNameField> guard(name);
    FullDesktopDialogOptions options;
    options.confirmButtonKey = QStringLiteral("quant-create-confirm");
    options.leading = quantDashboardIcon(Icon::plus, FullDesktopPalette::blue(context), 18);
    // The template name changes only the wording of the dialog. It is not part of the result, so
    // the caller has to remember which template it asked for.
    options.subtitle = templateName ? *templateName + QStringLiteral(" → 我的策略")
                                    : QStringLiteral("选择可视化策略或 Python 代码策略，源码与节点分别保存。");
    // Holds its own copy of the names, taken when the dialog opens. If the field is gone the
    // answer is false, so nothing is accepted without a check.
    options.canConfirm = [guard, names] { return guard && guard->check(names); };
    std::function<QuantStrategyCreation()> confirm = [guard, mode] {
        return QuantStrategyCreation{guard ? guard->field()->text().trimmed() : QString(), *mode};
    };
    QCoro::Task<std::optional<QuantStrategyCreation>> dialog = showFullDesktopDialog<QuantStrategyCreation>(
        context, templateName ? QStringLiteral("套用模板") : QStringLiteral("新建策略"), body,
        templateName ? QStringLiteral("创建副本并编辑") : QStringLiteral("创建并开始编辑"), std::move(confirm),
        std::move(options));
    co_return co_await std::move(dialog);
}

QCoro::Task<std::optional<QString>> askQuantStrategyRename(QWidget *context, QString currentName,
                                                           QStringList otherNames)
{
    auto *name = new QuantStrategyNameField(QStringLiteral("quant-rename-name"), currentName, true);
    const QPointer<QuantStrategyNameField> guard(name);
    // Enter confirms through the frame, so the same check runs.
    QObject::connect(name->field(), &QLineEdit::returnPressed, name, [guard] {
        // Looks for the frame when Enter is pressed, since the field has no parent yet when this
        // is connected. The walk starts at the field widget and stops at the nearest frame;
        // without one, Enter does nothing.
        for (QWidget *up = guard; up; up = up->parentWidget()) {
            if (auto *frame = qobject_cast<FullDesktopDialogFrame *>(up)) {
                frame->pressConfirm();
                return;
            }
        }
    });
    FullDesktopDialogOptions options;
    options.confirmButtonKey = QStringLiteral("quant-rename-confirm");
    options.leading = quantDashboardIcon(Icon::rename, FullDesktopPalette::blue(context), 18);
    // The list should leave out the strategy's current name, otherwise saving it unchanged would
    // be refused as a duplicate.
    options.canConfirm = [guard, otherNames] { return guard && guard->check(otherNames); };
    std::function<QString()> confirm = [guard] { return guard ? guard->field()->text().trimmed() : QString(); };
    QCoro::Task<std::optional<QString>> dialog = showFullDesktopDialog<QString>(
        context, QStringLiteral("重命名策略"), name, QStringLiteral("保存"), std::move(confirm), std::move(options));
    co_return co_await std::move(dialog);
}

} // namespace tavrin
