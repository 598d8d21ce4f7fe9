#pragma once

#include "app/utils/async/detached_task.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

// What the indicator parameter editors have in common, without widgets:
// the working copies of the caller's instances, the engine's defaults for
// the kind, the shown instance, the revision that renews the text fields
// and the message under the tabs. Every operation is one update: the view
// rebuilds once per tick of `updates`.
//
// Derived (CRTP) gives:
//   static constexpr int maxInstances;
//   Config restoreConfiguration(const JsonObject &json) const;
//   JsonObject configurationJson(const Config &config) const;
//   Config newConfiguration(QString id, std::optional<IndicatorTextMap> parameters) const;
//   QString idPrefix() const;
//   QString definitionKind() const;
//   QStringList requiredParameterNames() const;
//   QString missingParametersMessage() const;
//   void changed();  (after every change of the shown instance)
//
// Models are held in a shared_ptr: the engine's answer reaches the model
// only while it is alive (the editor is shown).
template <typename Derived, typename Config>
class IndicatorEditorModel {
public:
    static constexpr int minInstances = 1;

    IndicatorEditorModel(IndicatorCatalogueLoader describe) : describe_(std::move(describe)) {}
    IndicatorEditorModel(const IndicatorEditorModel &) = delete;
    IndicatorEditorModel &operator=(const IndicatorEditorModel &) = delete;

    const QList<Config> &instances() const noexcept { return instances_; }
    const Config &shown() const { return instances_.at(selectedIndex_); }
    const std::optional<IndicatorTextMap> &engineDefaults() const noexcept { return engineDefaults_; }
    int selectedIndex() const noexcept { return selectedIndex_; }
    int revision() const noexcept { return revision_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    // Ticks once per update.
    const Observable<quint64> &updates() const noexcept { return updates_; }

    bool canAdd() const { return instances_.size() < Derived::maxInstances; }
    bool canRemove() const { return instances_.size() > minInstances; }
    bool canReset() const { return engineDefaults_.has_value(); }

    // Reads the engine's definition once; its answer is applied only while
    // the model lives.
    static void startLoading(const std::shared_ptr<Derived> &model)
    {
        startDetached(load(model), QStringLiteral("reading the indicator definition"));
    }

    void select(int index)
    {
        if (index < 0 || index >= instances_.size())
            return;
        selectedIndex_ = index;
        ++revision_;
        error_.reset();
        update();
    }

    // A new instance with the engine's defaults (the kind's own while the
    // engine has not answered), shown at once.
    void add()
    {
        if (!canAdd())
            return;
        QStringList ids;
        for (const Config &config : instances_)
            ids.append(self().configurationJson(config).value(u"id").toString());
        instances_.append(self().newConfiguration(IndicatorEditorRules::freshId(self().idPrefix(), ids), engineDefaults_));
        selectedIndex_ = int(instances_.size()) - 1;
        ++revision_;
        update();
    }

    void removeShown()
    {
        if (!canRemove())
            return;
        instances_.removeAt(selectedIndex_);
        selectedIndex_ = 0;
        ++revision_;
        update();
    }

    // The shown instance anew from the engine's defaults, with its own id.
    void reset()
    {
        if (!engineDefaults_)
            return;
        const QString id = self().configurationJson(shown()).value(u"id").toString();
        instances_[selectedIndex_] = self().newConfiguration(id, engineDefaults_);
        ++revision_;
        error_.reset();
        update();
    }

    // The shown instance read back from its stored form with these keys
    // overwritten; clears the message.
    void change(const JsonObject &changes)
    {
        JsonObject json = self().configurationJson(shown());
        for (const auto &member : changes)
            json.insert(member.key, member.value);
        instances_[selectedIndex_] = self().restoreConfiguration(json);
        error_.reset();
        self().changed();
        update();
    }

    // One parameter of the shown instance set to the text.
    void parameter(const QString &name, const QString &text)
    {
        JsonObject parameters = self().configurationJson(shown()).value(u"parameters").toObject();
        parameters.insert(name, text);
        change(JsonObject{{QStringLiteral("parameters"), parameters}});
    }

    void setAllTimeframes(bool all)
    {
        JsonArray timeframes;
        if (!all)
            timeframes.append(QStringLiteral("1m"));
        change(JsonObject{{QStringLiteral("timeframes"), timeframes}});
    }

    void toggleTimeframe(const QString &code, bool ticked)
    {
        const std::optional<QStringList> next = IndicatorEditorRules::toggledTimeframes(timeframes(), code, ticked);
        if (!next) {
            error_ = QStringLiteral("Select at least one timeframe.");
            update();
            return;
        }
        JsonArray timeframes;
        for (const QString &one : *next)
            timeframes.append(one);
        change(JsonObject{{QStringLiteral("timeframes"), timeframes}});
    }

    QStringList timeframes() const
    {
        QStringList out;
        for (const JsonValue &one : self().configurationJson(shown()).value(u"timeframes").toArray())
            out.append(one.toString());
        return out;
    }

protected:
    void update() { updates_.set(updates_.value() + 1); }

    QList<Config> instances_;
    std::optional<IndicatorTextMap> engineDefaults_;
    int selectedIndex_ = 0;
    int revision_ = 0;
    std::optional<QString> error_;

private:
    Derived &self() { return static_cast<Derived &>(*this); }
    const Derived &self() const { return static_cast<const Derived &>(*this); }

    static QCoro::Task<void> load(std::shared_ptr<Derived> model)
    {
        const std::weak_ptr<Derived> guard = model;
        const IndicatorCatalogueLoader describe = model->describe_;
        const QString kind = model->definitionKind();
        const QStringList required = model->requiredParameterNames();
        const QString missing = model->missingParametersMessage();
        model.reset();
        std::optional<IndicatorTextMap> defaults;
        std::optional<QString> failure;
        try {
            QCoro::Task<JsonObject> reading = describe();
            const JsonObject catalogue = co_await std::move(reading);
            defaults = IndicatorEditorRules::definitionParameters(catalogue, kind, required, missing);
        } catch (...) {
            failure = IndicatorEditorRules::failureText(std::current_exception());
        }
        const std::shared_ptr<Derived> alive = guard.lock();
        if (!alive)
            co_return;
        if (defaults)
            alive->engineDefaults_ = std::move(defaults);
        else
            alive->error_ = std::move(failure);
        alive->update();
    }

    IndicatorCatalogueLoader describe_;
    Observable<quint64> updates_{0};
};

} // namespace tavrin
