/*
 * Supplies what the editor tests share: a document with an empty composition, an editor and canvas
 * working on it, and prompts that reply from queues instead of showing dialogs. A test queues its
 * replies before it triggers an action, then inspects the recorded questions or the composition.
 * The language is switched for the fixture's lifetime, so expected texts can be written out
 * literally.
 */
#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/json/json_parser.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::test {

// Answers the editor's questions and menus from queued replies, and
// records what it was asked. `during` runs while a question is open.
class ScriptedPrompts final : public CompositionEditorPrompts {
public:
    QCoro::Task<bool> confirm(Question question) override
    {
        questions << question;
        // The hook is emptied before it is called, so it runs for one question only. It runs
        // before the reply is taken, so it may still queue that reply.
        if (during)
            std::exchange(during, {})();
        co_return answers.isEmpty() ? false : answers.takeFirst();
    }
    QCoro::Task<std::optional<QString>> choose(QList<MenuItem> items, QPointF, int height) override
    {
        menus << items;
        heights << height;
        if (during)
            std::exchange(during, {})();
        // An empty queue yields no choice, as if the menu had been dismissed.
        co_return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }

    QList<bool> answers;
    QList<std::optional<QString>> choices;
    QList<Question> questions;
    QList<QList<MenuItem>> menus;
    QList<int> heights;
    std::function<void()> during;
};

// Shows the desktop texts in their source language while it lives.
class SourceLanguage {
public:
    // The current locale is saved before the switch, with the fallback standing in when none is
    // set, so the destructor has something to restore.
    SourceLanguage() : previous_(TranslationLocale::current().value_or(TranslationLocale::fallback()))
    {
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    }
    ~SourceLanguage() { TranslationLocale::apply(previous_); }

private:
    AppLocale previous_;
};

// A dataset record written as JSON.
inline JsonObject datasetRecord(const QString &json)
{
    return Json::parse(QStringView(json)).asObject();
}

// A visual draft with an empty composition, its editor and canvas.
struct EditorFixture {
    explicit EditorFixture(QString stage = QStringLiteral("可视化"), QList<JsonObject> datasets = {})
    {
        document.createComposition(false);
        QuantCompositionEditorController::Options options;
        // The editor gets a plain pointer to the document, so the document has to outlive it.
        options.document = &document;
        options.stage = std::move(stage);
        options.datasets = std::move(datasets);
        // Counts the save requests and stores nothing.
        options.onSave = [this]() -> QCoro::Task<void> {
            ++saves;
            co_return;
        };
        editor = std::make_unique<QuantCompositionEditorController>(std::move(options), prompts);
        canvas = std::make_unique<CompositionCanvasController>(*editor);
    }
    StrategyComposition &d() { return *editor->d(); }
    QString place(const QString &kind, double x, double y)
    {
        const QString id = CompositionNodeEditing::add(d(), kind).text();
        CompositionNodeEditing::move(d(), CompositionNodeId(id), CompositionPoint{x, y});
        return id;
    }

    // Members are destroyed in reverse order: canvas before editor, editor before prompts and
    // document, and the language last. Keep this order when adding members.
    SourceLanguage language;
    VisualStrategyDocument document;
    ScriptedPrompts prompts;
    int saves = 0;
    std::unique_ptr<QuantCompositionEditorController> editor;
    std::unique_ptr<CompositionCanvasController> canvas;
};

} // namespace tavrin::test
