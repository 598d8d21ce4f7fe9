#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class CompositionField;

// The properties panel beside the node canvas (290 wide, scrolling): the
// rows of the property form as workbench controls. A refresh that gives
// the same controls only hands them their new values; otherwise the panel
// is laid out again, keeping every text field whose id and label remain,
// so focus and caret survive the edit they report.
class CompositionPropertyPanel : public QWidget {
    Q_OBJECT

public:
    using Source = std::function<QList<CompositionPropertyRow>(CompositionPropertyForm &)>;
    // Docked: the 290 wide framed panel of the selection. Otherwise the
    // rows that the source gives (a dialog's body), unframed.
    CompositionPropertyPanel(CompositionCanvasController &canvas, CompositionPropertyForm::Actions actions,
                             QWidget *parent = nullptr, Source source = {});

    void refresh();
    CompositionPropertyForm &form() noexcept { return form_; }

private:
    // Rows whose control takes a new text in place (plain texts).
    static bool textInPlace(const CompositionPropertyRow &row);
    static QString signature(const CompositionPropertyRow &row);
    void rebuild();
    QWidget *build(qsizetype index, QWidget *parent);

    // The controls of one selection (or of none): a page.
    struct Page {
        QString key;
        QWidget *body = nullptr;
        QVBoxLayout *column = nullptr;
        QList<CompositionPropertyRow> rows;
        QStringList signatures;
        QList<QPointer<QWidget>> controls;
        QHash<QString, QPointer<CompositionField>> fields;
    };
    void newPage(const QString &key);
    // Undo and redo often go back and forth between two selections: the
    // pages of the last ones are kept hidden and shown again when their
    // controls are still the same. The page of no selection, where every
    // removal and every tap on the empty canvas leads, is always kept.
    void switchTo(const QString &key, const QStringList &signatures);
    // Builds and lays out the page of no selection, hidden, while another
    // page shows: its first showing then only paints.
    void prepareUnselectedPage();
    // Lets go of the kept pages of selections past the last two.
    void evictKept();
    bool unselectedPrepared_ = false;

    CompositionCanvasController &canvas_;
    CompositionPropertyForm form_;
    Source source_;
    bool docked_ = true;
    QScrollArea *scroll_ = nullptr;
    QWidget *holder_ = nullptr;
    QVBoxLayout *pages_ = nullptr;
    Page page_;
    QList<Page> kept_;
    // The current page's parts, as the rebuild reads them.
    QWidget *&body_ = page_.body;
    QVBoxLayout *&column_ = page_.column;
    QList<CompositionPropertyRow> &rows_ = page_.rows;
    QStringList &signatures_ = page_.signatures;
    QList<QPointer<QWidget>> &controls_ = page_.controls;
    QHash<QString, QPointer<CompositionField>> &fields_ = page_.fields;
};

} // namespace tavrin
