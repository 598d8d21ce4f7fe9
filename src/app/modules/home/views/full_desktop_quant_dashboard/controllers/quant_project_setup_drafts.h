#pragma once

#include "app/quant/presentation/workbench/controllers/quant_settings_form_controller.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin {

class StrategyComposition;
class VisualStrategyDocument;

// What the project replay setup edits: one private copy of each project
// opened in it, made from the live project's stored form, with the
// revision the live configuration had then, the copy's portable form then
// (to tell an edit from none) and the pending edits of its settings
// editors. Nothing reaches the live project before `applyToLive`, and
// `unchangedError` refuses a live project that moved meanwhile. No widgets;
// the copies end with this object.
class QuantProjectSetupDrafts {
public:
    using DocumentFor = std::function<VisualStrategyDocument &(const QString &name)>;

    struct Draft {
        std::unique_ptr<VisualStrategyDocument> document;
        qint64 baseRevision = 0;
        // The live document's own revision then (its code, its name).
        qint64 documentRevision = 0;
        QString baseline;
        QuantSettingsFormController form;
    };

    QuantProjectSetupDrafts(DocumentFor documentFor, std::optional<QString> selected);
    ~QuantProjectSetupDrafts();
    QuantProjectSetupDrafts(const QuantProjectSetupDrafts &) = delete;
    QuantProjectSetupDrafts &operator=(const QuantProjectSetupDrafts &) = delete;

    const std::optional<QString> &selected() const noexcept { return selected_; }
    void select(std::optional<QString> name) { selected_ = std::move(name); }

    // The copy of the project, made on first need.
    Draft &draftFor(const QString &name);
    bool hasDraft(const QString &name) const { return drafts_.count(name) > 0; }
    // The selected project's copy holds an edit: pending in an editor, or
    // written into its composition.
    bool dirty() const;
    // Forgets the project's copy and hands it over, so that the caller
    // ends it once the views on it are gone; none without a copy.
    std::unique_ptr<Draft> drop(const QString &name);

    // Why the copy may not be saved over the project: it could not be
    // restored, or the live project's configuration moved since the copy
    // was made (or holds an unapplied source edit); none when it may.
    std::optional<QString> unchangedError(const QString &name);
    // Writes the copy's configuration into the live project and marks both
    // saved; a live document edited elsewhere since the copy was made (its
    // code, say) stays unsaved, so that its own save keeps that edit.
    void applyToLive(const QString &name);

    // The composition whose configuration a replay executes: a Python
    // draft's backtest composition, else the draft's own (none without).
    static StrategyComposition *graphOf(VisualStrategyDocument &document);
    // The first problem of a composition's backtest configuration, checked
    // in the order the save checks it; none when it may run.
    static std::optional<QString> configurationError(const StrategyComposition &composition);

private:
    static QString portableText(const StrategyComposition *composition);

    DocumentFor documentFor_;
    std::optional<QString> selected_;
    std::map<QString, std::unique_ptr<Draft>> drafts_;
};

} // namespace tavrin
