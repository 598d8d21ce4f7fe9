/*
 * Fills the screen table with pictures of the strategy composition editor in several states. A row
 * names a stage and a kind of draft; its factory builds a fresh page that owns both the document
 * and the editor on it, so what one row changes never reaches another. An optional picture step
 * then drives the live editor through its canvas controller, its panels or its dialogs, and
 * returns the widget to be drawn, which is the page itself or a menu or dialog on top of it.
 */
#include "screenshots/composition_editor_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_library_panel.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/screen_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// How the page's document starts: example and empty both create a composition, with the flag true
// and false in turn, while none creates no composition at all. Picture steps that dereference the
// composition are used with example only, and a new one must keep to that or check for null.
enum class Draft { example, empty, none };

// The editor on a draft that the page owns.
class EditorPage final : public QWidget {
public:
    EditorPage(const QString &stage, Draft draft)
    {
        KeyTranslator::install();
        document_ = new VisualStrategyDocument(JsonValue(), this);
        if (draft != Draft::none)
            document_->createComposition(draft == Draft::example);
        // An empty or missing composition is left as it is, so the rows for the empty states stay
        // empty.
        if (StrategyComposition *composition = document_->composition(); composition && draft == Draft::example) {
            CompositionContextConfiguration::configure(*composition, QStringLiteral("symbol"),
                                                       QStringLiteral("BTCUSDT"));
            CompositionParameterEditing::addParameter(*composition);
            CompositionParameterEditing::addParameter(*composition);
            // The edits find their parameter by id, so the parameters have to be added before this
            // point.
            CompositionParameterEditing::editParameter(*composition, CompositionParameterId(QStringLiteral("parameter_2")),
                                                       QStringLiteral("label"), QStringLiteral("慢线周期"));
            CompositionParameterEditing::editParameter(*composition, CompositionParameterId(QStringLiteral("parameter_2")),
                                                       QStringLiteral("value"), QStringLiteral("60"));
            // The id function_1 is also the end of the button name that the
            // composition_function_editor row looks for. With another id here that row would find
            // no button and would show the function library instead of the function's editor.
            CompositionFunctionEditing::saveFunction(
                *composition, CompositionFunction{QStringLiteral("function_1"),
                                                  QStringLiteral("偏离阈值"),
                                                  {{QStringLiteral("x"), QStringLiteral("ratio")},
                                                   {QStringLiteral("threshold"), QStringLiteral("ratio")}},
                                                  QStringLiteral("bool"),
                                                  QStringLiteral("abs(x) > threshold")});
        }
        QuantStrategyCompositionEditor::Options options;
        options.document = document_;
        options.stage = stage;
        // Saving finishes at once and stores nothing; the draft lives only in the page's document.
        options.onSave = []() -> QCoro::Task<void> { co_return; };
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        editor_ = new QuantStrategyCompositionEditor(std::move(options), this);
        column->addWidget(editor_);
    }

    QuantStrategyCompositionEditor &editor() { return *editor_; }

private:
    VisualStrategyDocument *document_ = nullptr;
    QuantStrategyCompositionEditor *editor_ = nullptr;
};

// The stage and the draft are captured by value, since the factory runs after this function has
// returned. A row without a picture function leaves entry.picture unset.
ScreenEntry row(const char *name, QString stage, Draft draft, std::function<QWidget *(EditorPage &)> picture = {})
{
    ScreenEntry entry{QString::fromLatin1(name), [stage, draft](const ScreenContext &) -> std::unique_ptr<QWidget> {
                          return std::make_unique<EditorPage>(stage, draft);
                      }};
    if (picture)
        entry.picture = [picture](QWidget &shown) { return picture(static_cast<EditorPage &>(shown)); };
    return entry;
}

// The scene point halfway along the first wire that ends at a node of
// that kind.
QPointF wireMiddle(StrategyComposition &composition, const QString &kind)
{
    for (const CompositionWire &wire : composition.wires()) {
        const CompositionNode *to = composition.node(wire.to);
        if (!to || to->kind != kind)
            continue;
        // A wire whose ends can't be worked out is passed over, so a later wire into the same kind
        // of node can still give the point.
        const auto ends = CompositionCanvasGeometry::ends(composition, wire);
        if (ends)
            return CompositionCanvasGeometry::path(ends->first, ends->second).pointAtPercent(0.5);
    }
    // With no match the result is the point (0, 0), which a caller can't tell from a real one.
    return {};
}

QWidget *topRoute(EditorPage &page)
{
    // The dialogs are opened by detached tasks, so pending events are handled before the top route
    // is looked up. With no dialog open the page is returned, and the caller never gets null.
    QApplication::processEvents();
    QWidget *route = FullDesktopDialogRoute::topOf(page.window());
    return route ? route : &page;
}

} // namespace

QList<ScreenEntry> compositionEditorScreens()
{
    const QString visual = QStringLiteral("可视化");
    return {
        row("composition_canvas_hovered_wire", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            CompositionCanvasController &canvas = page.editor().canvas();
            // The canvas is told the pointer position directly, so the hover doesn't depend on
            // where the real mouse is.
            canvas.trackPointer(wireMiddle(*canvas.d(), QStringLiteral("crossUp")));
            return &page;
        }),
        row("composition_canvas_rubber_band", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            CompositionCanvasController &canvas = page.editor().canvas();
            const CompositionNode &bars = canvas.d()->nodes().first();
            // Both points are offsets from the node's position in the scene. For a node at (40,
            // 80) the drag starts at (236, 243) and is pulled to (340, 500). The drag is never
            // ended, which leaves the connection pending for the picture.
            canvas.dragOutputStart(bars.id, QStringLiteral("close"), QPointF(bars.position.x + 196, bars.position.y + 163));
            canvas.dragOutputUpdate(QPointF(bars.position.x + 300, bars.position.y + 420));
            return &page;
        }),
        row("composition_add_node_menu", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            CompositionCanvasController &canvas = page.editor().canvas();
            const CompositionNode &bars = canvas.d()->nodes().first();
            // The output is tapped before the menu is asked for, so that there is a connection for
            // the new node to join.
            canvas.tapOutput(bars.id, QStringLiteral("close"));
            CompositionCanvasView *view = page.editor().visualSection()->canvasView();
            // Half the width and a third of the height: a view of 900 by 600 gives (450, 200). The
            // menu takes this point in global coordinates, while the scene point is worked out
            // from the same point mapped back into the view.
            const QPoint at = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 3));
            // The task is detached, not awaited, because the picture is taken while the menu is
            // still open.
            startDetached(canvas.addAtConnection(canvas.scenePoint(view->mapFromGlobal(at)), at),
                          QStringLiteral("gallery add-node menu"));
            QApplication::processEvents();
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // The cast gives null when no popup is open or when the popup isn't a QMenu; the page
            // is then drawn instead.
            return menu ? static_cast<QWidget *>(menu) : &page;
        }),
        row("composition_properties_node", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            StrategyComposition &composition = *page.editor().canvas().d();
            for (const CompositionNode &node : composition.nodes()) {
                if (node.kind == u"crossUp") {
                    // The loop stops right after the selection, so only the first crossUp node is
                    // selected.
                    CompositionNodeEditing::select(composition, CompositionNodeId(node.id));
                    break;
                }
            }
            return &page;
        }),
        row("composition_library_search", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            // Setting the text emits the field's textChanged signal, as typing would.
            page.editor().visualSection()->library()->search()->setText(QStringLiteral("ma"));
            return &page;
        }),
        row("composition_source", QStringLiteral("代码"), Draft::example),
        row("composition_parameters", QStringLiteral("指标设置"), Draft::example),
        row("composition_parameters_empty", QStringLiteral("指标设置"), Draft::empty),
        row("composition_functions", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            startDetached(page.editor().showFunctions(), QStringLiteral("gallery functions"));
            return topRoute(page);
        }),
        row("composition_function_editor", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            startDetached(page.editor().showFunctions(), QStringLiteral("gallery functions"));
            // The library dialog must be on the window before its edit button can be searched for,
            // hence the events here and not only in topRoute.
            QApplication::processEvents();
            QWidget *library = FullDesktopDialogRoute::topOf(page.window());
            if (!library)
                return &page;
            if (auto *edit = library->findChild<QAbstractButton *>(QStringLiteral("composition-function-edit-function_1")))
                edit->click();
            // Looked up again after the click, since the function's editor may now lie above the
            // library.
            return topRoute(page);
        }),
        row("composition_summary", visual, Draft::example, [](EditorPage &page) -> QWidget * {
            startDetached(page.editor().showSummary(), QStringLiteral("gallery summary"));
            return topRoute(page);
        }),
        row("composition_empty_canvas", visual, Draft::empty),
        row("composition_no_composition", visual, Draft::none),
    };
}

} // namespace tavrin
