/*
 * Turns the rows of a property form into live controls and keeps the two in step. refresh() asks
 * source_ for rows, reduces them to signatures, picks the page of the current selection, then
 * either rebuilds that page's column or pushes new values into the controls it has. The work goes
 * through body_, column_, rows_ and the other references into page_, so whichever page is moved
 * into page_ is the one that rebuild() and the click handlers act on. Rows and controls_ run
 * parallel by index. The constructor leaves its page empty, so a refresh() has to follow it.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_property_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_field.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A name outside this list, the empty one included, gives the close icon instead of failing.
Icon glyphNamed(const QString &name)
{
    if (name == u"hub")
        return Icon::compositionTree;
    if (name == u"function")
        return Icon::compositionFunction;
    if (name == u"tune")
        return Icon::compositionSliders;
    if (name == u"delete")
        return Icon::compositionBin;
    if (name == u"add")
        return Icon::compositionAdd;
    if (name == u"unlink")
        return Icon::compositionUnlink;
    return Icon::compositionClose;
}

// A page of controls that gives its height for the width it has. A layout
// asks for a size hint's height at the hint's own width, which for a page
// is its narrowest control's: every wrapping text would be measured once
// more at a width the page never takes.
class PropertyPage final : public QWidget {
public:
    using QWidget::QWidget;

    // The hint follows the width the page has now, so it changes when the page is resized. Without
    // a layout or a width there is nothing to measure against, and the plain widget hint stands
    // in.
    QSize sizeHint() const override
    {
        if (!layout() || width() <= 0)
            return QWidget::sizeHint();
        return QSize(width(), layout()->totalHeightForWidth(width()));
    }
};

} // namespace

CompositionPropertyPanel::CompositionPropertyPanel(CompositionCanvasController &canvas,
                                                   CompositionPropertyForm::Actions actions, QWidget *parent,
                                                   Source source)
    : QWidget(parent), canvas_(canvas), form_(canvas, std::move(actions)), source_(std::move(source))
{
    // Read before source_ gets its default below: from then on source_ is set in both modes and no
    // longer tells them apart, which is why docked_ keeps the answer.
    const bool docked = !source_;
    docked_ = docked;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *frame = this;
    if (docked) {
        setObjectName(QStringLiteral("composition-properties"));
        setFixedWidth(290);
        frame = new CompositionFramedBox(this);
        outer->addWidget(frame);
        source_ = [](CompositionPropertyForm &form) { return form.rows(); };
    }
    // Undocked there is no frame, and the scroll area goes straight into the outer layout.
    auto *inside = docked ? new QVBoxLayout(frame) : outer;
    if (docked)
        inside->setContentsMargins(1, 1, 1, 1);
    scroll_ = new QScrollArea(frame);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Selections switch between pages of other heights.
    if (docked)
        keepScrollBarRoom(scroll_);
    inside->addWidget(scroll_);
    // Pages stay children of one holder and are only shown or hidden:
    // moving a page between parents would restyle and measure every
    // control on it again.
    holder_ = new QWidget(scroll_);
    pages_ = new QVBoxLayout(holder_);
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->setSpacing(0);
    scroll_->setWidget(holder_);
    if (!docked) {
        // A dialog's body: the dialog's own colour shows through.
        scroll_->viewport()->setAutoFillBackground(false);
        // This has to come after setWidget(), which turns the background fill of the holder on.
        holder_->setAutoFillBackground(false);
    }
    // Needs holder_, pages_ and docked_, so it comes last. The empty key stands for no selection.
    newPage(QString());
}

// Overwrites page_ without deleting the old body, which stays a child of holder_. A caller that
// replaces a page must first move it to kept_ or a local, or its widget can no longer be reached.
// The new page has no signatures, so the next refresh that brings rows finds a difference and
// builds them.
void CompositionPropertyPanel::newPage(const QString &key)
{
    page_ = Page();
    page_.key = key;
    body_ = new PropertyPage(holder_);
    // Born at the holder's width: a page laid out first at a widget's
    // default width measures every wrapping text again at each width it
    // passes through.
    body_->resize(holder_->width(), body_->height());
    column_ = new QVBoxLayout(body_);
    const int margin = docked_ ? 12 : 0;
    column_->setContentsMargins(margin, margin, margin, margin);
    column_->setSpacing(0);
    pages_->addWidget(body_);
}

// Leaves page_ set to the page for the key: the shown one, a kept one whose signatures match, or a
// new empty one that refresh() then fills.
void CompositionPropertyPanel::switchTo(const QString &key, const QStringList &signatures)
{
    if (key == page_.key)
        return;
    page_.body->hide();
    // Newest first, which is the order evictKept() counts in. The page just put in cannot be found
    // by the loop below, since its key differs.
    kept_.prepend(std::move(page_));
    for (qsizetype i = 0; i < kept_.size(); ++i) {
        if (kept_[i].key != key)
            continue;
        Page found = kept_.takeAt(i);
        // A hit returns before any eviction, so kept_ is trimmed when a new page has to be made.
        // The page may hold old values; refresh() goes on to update them in place.
        if (found.signatures == signatures) {
            page_ = std::move(found);
            page_.body->show();
            return;
        }
        // A Page does not own its body, so the widget is deleted by hand. Its controls no longer
        // fit the rows, and a fresh page takes its place.
        delete found.body;
        break;
    }
    evictKept();
    newPage(key);
}

void CompositionPropertyPanel::evictKept()
{
    qsizetype selections = 0;
    for (qsizetype i = 0; i < kept_.size(); ++i) {
        // An empty key is skipped before the counter moves, so the page of no selection uses up no
        // place. With keys C, empty, A, B the counter reads 1 for C, 2 for A and 3 for B, and B
        // goes.
        if (kept_[i].key.isEmpty() || ++selections <= 2)
            continue;
        // The index steps back because the next page slides into the freed place; the loop's own
        // increment then lands on it.
        delete kept_.takeAt(i--).body;
    }
}

void CompositionPropertyPanel::prepareUnselectedPage()
{
    // Checked again here because the call comes from a timer, and the selection may have gone in
    // between. With an empty key the page of no selection is already the shown one.
    if (!docked_ || !canvas_.d() || page_.key.isEmpty())
        return;
    QList<CompositionPropertyRow> rows = form_.unselectedRows();
    QStringList signatures;
    for (const CompositionPropertyRow &row : std::as_const(rows))
        signatures << signature(row);
    for (qsizetype i = 0; i < kept_.size(); ++i) {
        if (!kept_[i].key.isEmpty())
            continue;
        if (kept_[i].signatures == signatures)
            return;
        delete kept_.takeAt(i).body;
        break;
    }
    // rebuild() works on page_ alone, so the shown page is set aside and put back at the end. Its
    // body is not hidden, and the event loop does not run in between.
    Page shown = std::move(page_);
    newPage(QString());
    rows_ = std::move(rows);
    // Stored as refresh() would store them, so that switchTo() later finds this page equal and
    // shows it as it is.
    signatures_ = std::move(signatures);
    rebuild();
    // Shown for a moment, so that it is polished and laid out (and its
    // texts measured) now; hidden again before anything paints. Painted
    // once aside, so that the looks its controls share are drawn now too.
    body_->show();
    body_->hide();
    QImage aside(body_->size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    aside.setDevicePixelRatio(devicePixelRatioF());
    aside.fill(Qt::transparent);
    body_->render(&aside);
    kept_.append(std::move(page_));
    page_ = std::move(shown);
}

bool CompositionPropertyPanel::textInPlace(const CompositionPropertyRow &row)
{
    return row.kind == CompositionPropertyRow::Kind::text || row.kind == CompositionPropertyRow::Kind::title;
}

// Two rows with equal signatures can share one control. Row values are left out, since refresh()
// sets those in place, while a field's label is part of it and a new label means a rebuild. The
// flags are packed as bits: bold and raw together give 1 + 8 = 9. The presence of a press action
// counts too, because build() wires a button by it.
QString CompositionPropertyPanel::signature(const CompositionPropertyRow &row)
{
    // A plain text's own words are no part of it: a rename changes the
    // texts that name the node (its wires, for one), which only take the
    // new words.
    QStringList parts{QString::number(int(row.kind)), row.id, textInPlace(row) ? QString() : row.text, row.glyph,
                      row.trailingTooltip,
                      QString::number(row.size), QString::number(int(row.bold) | int(row.muted) << 1 | int(row.accent) << 2
                                                                  | int(row.raw) << 3 | int(bool(row.pressed)) << 4
                                                                  | int(row.warning) << 5)};
    for (const auto &[value, label] : row.choices)
        parts << value << label;
    // The separator keeps neighbouring parts apart: without it "ab" and "c" would join to the same
    // string as "a" and "bc".
    return parts.join(u'\x1f');
}

void CompositionPropertyPanel::refresh()
{
    QList<CompositionPropertyRow> rows = source_(form_);
    QStringList signatures;
    signatures.reserve(rows.size());
    for (const CompositionPropertyRow &row : std::as_const(rows))
        signatures << signature(row);
    if (docked_ && canvas_.d()) {
        // From here on rows_, signatures_ and controls_ mean those of the page switched to, so the
        // comparison below is made against that page.
        switchTo(canvas_.d()->selected(), signatures);
        // Once, at idle, when the panel first shows a selection.
        if (!unselectedPrepared_ && !page_.key.isEmpty()) {
            unselectedPrepared_ = true;
            // The panel is the timer's context object, so the call is dropped if the panel is
            // destroyed first.
            QTimer::singleShot(0, this, [this] { prepareUnselectedPage(); });
        }
    }
    // Stored even when no control changes: the handlers look their row up when they fire, and so
    // run the callbacks of the newest rows.
    rows_ = std::move(rows);
    if (signatures != signatures_) {
        signatures_ = signatures;
        rebuild();
        return;
    }
    // The same controls: only their values and texts move.
    for (qsizetype i = 0; i < rows_.size() && i < controls_.size(); ++i) {
        QWidget *control = controls_[i];
        // Gaps have a null entry, and a destroyed control reads as null through its QPointer.
        if (!control)
            continue;
        if (textInPlace(rows_[i])) {
            auto *label = qobject_cast<QLabel *>(control);
            const QString shown = rows_[i].raw ? rows_[i].text : fullDesktopText(rows_[i].text);
            if (label && label->text() != shown)
                label->setText(shown);
        } else if (auto *field = qobject_cast<CompositionField *>(control))
            field->setValue(rows_[i].value);
        else if (auto *choice = qobject_cast<QuantWorkbenchSelect *>(control); choice && choice->value() != rows_[i].value)
            choice->setValue(rows_[i].value);
    }
}

// Empties the column of the current page and fills it again from rows_, reusing text fields by id
// and label. Besides the column it renews fields_ and controls_, so both describe the new layout.
void CompositionPropertyPanel::rebuild()
{
    // Text fields that stay are taken out first, so that they keep focus.
    QHash<QString, QPointer<CompositionField>> kept;
    for (const CompositionPropertyRow &row : std::as_const(rows_)) {
        const QString key = row.id + u'\x1f' + row.text;
        if (row.kind == CompositionPropertyRow::Kind::field && fields_.value(key))
            kept.insert(key, fields_.value(key));
    }
    QSet<QWidget *> staying;
    for (const QPointer<CompositionField> &field : std::as_const(kept))
        staying.insert(field);
    while (QLayoutItem *item = column_->takeAt(0)) {
        if (QWidget *widget = item->widget(); widget && !staying.contains(widget)) {
            widget->hide();
            // Deferred, because a rebuild may be running inside a signal of the very control being
            // removed. It also leaves time to move a kept field out of its old line with a
            // trailing button before that line is destroyed.
            widget->deleteLater();
        }
        delete item;
    }
    fields_ = kept;
    controls_.clear();
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const CompositionPropertyRow &row = rows_[i];
        if (row.kind == CompositionPropertyRow::Kind::gap) {
            column_->addSpacing(row.size);
            // The null entry keeps controls_ at the same index as rows_.
            controls_ << nullptr;
            continue;
        }
        if (row.kind == CompositionPropertyRow::Kind::heading)
            column_->addSpacing(18);
        QWidget *control = build(i, body_);
        // For a row with a trailing button this is the inner control and not the line around it,
        // since refresh() casts the entry to its own type.
        controls_ << control;
        if (row.trailing) {
            auto *line = new QWidget(body_);
            auto *across = new QHBoxLayout(line);
            across->setContentsMargins(0, 0, 0, 0);
            across->setSpacing(4);
            control->setParent(line);
            across->addWidget(control, 1);
            QAbstractButton *trailing = compositionIconButton(row.trailingTooltip, glyphNamed(row.trailingGlyph), [this, i] {
                // A copy: the call may rebuild the rows and free the original.
                if (i < rows_.size() && rows_[i].trailing)
                    std::function<void()>(rows_[i].trailing)();
            }, line);
            trailing->setObjectName(QStringLiteral("composition-property-") + row.trailingGlyph + u'-' + row.id);
            across->addWidget(trailing, 0, Qt::AlignTop);
            column_->addWidget(line);
        } else {
            column_->addWidget(control);
        }
        if (row.kind == CompositionPropertyRow::Kind::heading)
            column_->addSpacing(9);
        if (row.kind == CompositionPropertyRow::Kind::field || row.kind == CompositionPropertyRow::Kind::select)
            column_->addSpacing(8);
        if (row.kind == CompositionPropertyRow::Kind::button)
            column_->addSpacing(6);
    }
    column_->addStretch(1);
}

// Makes the control for one row. A field that rebuild() kept is returned as it is, still under its
// old parent; the caller's layout moves it to the new place.
QWidget *CompositionPropertyPanel::build(qsizetype index, QWidget *parent)
{
    const CompositionPropertyRow &row = rows_[index];
    using Kind = CompositionPropertyRow::Kind;
    const CompositionColors colors = CompositionColors::of(this);
    switch (row.kind) {
    case Kind::field: {
        const QString key = row.id + u'\x1f' + row.text;
        if (CompositionField *field = fields_.value(key)) {
            field->setValue(row.value);
            return field;
        }
        auto *field = new CompositionField(row.text, row.value, row.id, [this, index](const QString &text) {
            // The callback is copied before the call, since it may lead to a refresh that replaces
            // rows_ and would destroy the function while it runs.
            if (index < rows_.size() && rows_[index].changed)
                std::function<void(const QString &)>(rows_[index].changed)(text);
        }, parent);
        fields_.insert(key, field);
        return field;
    }
    case Kind::select: {
        QuantWorkbenchSelect::Settings settings;
        settings.label = row.text;
        settings.value = row.value;
        settings.options = row.choices;
        settings.optionsOnOpen = row.choicesOnOpen;
        settings.key = QStringLiteral("composition-select-") + row.id;
        settings.itemKeyPrefix = QStringLiteral("composition-option-");
        settings.translateOptions = row.translateChoices;
        settings.onChanged = [this, index](const QString &value) {
            if (index < rows_.size() && rows_[index].changed)
                std::function<void(const QString &)>(rows_[index].changed)(value);
        };
        return new QuantWorkbenchSelect(std::move(settings), parent);
    }
    case Kind::button: {
        // Stays empty for a row without an action, so the button is made with no handler.
        std::function<void()> pressed;
        if (row.pressed) {
            pressed = [this, index] {
                if (index < rows_.size() && rows_[index].pressed)
                    std::function<void()>(rows_[index].pressed)();
            };
        }
        QAbstractButton *button = compositionButton(row.text, glyphNamed(row.glyph), pressed, parent);
        button->setObjectName(QStringLiteral("composition-") + row.id);
        return button;
    }
    case Kind::heading:
        return compositionText(row.text, parent, 12, true);
    case Kind::message: {
        auto *strip = new CompositionMessageStrip({}, parent);
        strip->setText(row.text);
        if (!row.id.isEmpty())
            strip->setObjectName(QStringLiteral("composition-property-") + row.id);
        return strip;
    }
    case Kind::title:
    case Kind::text:
    case Kind::gap:
        // A gap does not get here, as rebuild() turns it into spacing; titles and plain texts go
        // on to the label below.
        break;
    }
    QLabel *label = compositionText(row.text, parent, row.size, row.bold, row.muted, row.raw);
    label->setWordWrap(true);
    if (row.accent || row.warning) {
        QPalette palette = label->palette();
        // A row marked both ways takes the warning colour.
        palette.setColor(QPalette::WindowText, row.warning ? colors.warning : colors.accent);
        label->setPalette(palette);
    }
    if (!row.id.isEmpty())
        label->setObjectName(QStringLiteral("composition-property-") + row.id);
    return label;
}

} // namespace tavrin
