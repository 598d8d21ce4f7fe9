#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_property_form.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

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
    static QString signature(const CompositionPropertyRow &row);
    void rebuild();
    QWidget *build(qsizetype index, QWidget *parent);

    CompositionPropertyForm form_;
    Source source_;
    QWidget *body_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QList<CompositionPropertyRow> rows_;
    QStringList signatures_;
    QList<QPointer<QWidget>> controls_;
    QHash<QString, QPointer<CompositionField>> fields_;
};

} // namespace tavrin
