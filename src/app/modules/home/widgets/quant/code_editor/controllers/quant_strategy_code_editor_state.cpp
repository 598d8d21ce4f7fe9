/*
 * Keeps the editor's document list and active index and changes them through small operations that
 * notify listeners once the new state is complete. Documents are found by name for loading and
 * saving, by strategy id for generated code and by tab index for user actions. The list starts
 * with two samples and never becomes empty, which reading the active document relies on. A
 * document counts as edited while its text differs from its saved text, so the operations steer
 * that state by choosing which of the two they set.
 */
#include "app/modules/home/widgets/quant/code_editor/controllers/quant_strategy_code_editor_state.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"

#include <QStringList>

#include <algorithm>

namespace tavrin {

namespace {

// Ends the last line with a line feed as well: "a" and "b" give "a\nb\n". An empty entry becomes a
// blank line.
QString joinedLines(const QStringList &lines)
{
    return lines.join(u'\n') + u'\n';
}

QString dualMaMomentum()
{
    return joinedLines({QStringLiteral("# Dual MA Momentum Strategy"), QStringLiteral("import pandas as pd"),
                        QStringLiteral("import numpy as np"), QString(), QStringLiteral("class DualMAMomentum(Strategy):"),
                        QStringLiteral("    def __init__(self):"), QStringLiteral("        self.short_ma = 20"),
                        QStringLiteral("        self.long_ma = 120"), QStringLiteral("        self.stop_loss = 0.05"),
                        QStringLiteral("        self.take_profit = 0.15"), QString(), QStringLiteral("    def on_bar(self, bar):"),
                        QStringLiteral("        ma_short = self.sma(self.short_ma)"),
                        QStringLiteral("        ma_long = self.sma(self.long_ma)"), QString(),
                        QStringLiteral("        if ma_short > ma_long:"), QStringLiteral("            self.buy()"),
                        QStringLiteral("        elif ma_short < ma_long:"), QStringLiteral("            self.close()")});
}

QString riskRules()
{
    return joinedLines({QStringLiteral("# Risk management rules"), QStringLiteral("MAX_POSITION = 0.20"),
                        QStringLiteral("MAX_DRAWDOWN = 0.10"), QString(),
                        QStringLiteral("def can_open_position(account, order):"),
                        QStringLiteral("    \"\"\"Return whether an order passes basic portfolio limits.\"\"\""),
                        QStringLiteral("    exposure = account.position_value / account.net_asset_value"),
                        QStringLiteral("    return exposure + order.notional / account.net_asset_value <= MAX_POSITION")});
}

// Text and saved text start equal, so the document isn't dirty. The id of 0 is only a placeholder
// that append() replaces.
QuantStrategyCodeEditorState::Document sample(const QString &name, const QString &text)
{
    return {.id = 0, .name = name, .generatedStrategyId = std::nullopt, .isGenerated = false, .text = text, .savedText = text};
}

} // namespace

QuantStrategyCodeEditorState::QuantStrategyCodeEditorState()
{
    append(sample(QStringLiteral("dual_ma_momentum.py"), dualMaMomentum()));
    append(sample(QStringLiteral("risk_rules.py"), riskRules()));
}

void QuantStrategyCodeEditorState::append(Document document)
{
    // The counter only moves forward, even when documents close: the samples get 0 and 1, the next
    // document 2. Notifying is left to the caller, which may still have to move the active index.
    document.id = nextId_++;
    documents_.append(std::move(document));
}

// The comparison is exact and case-sensitive; with equal names the leftmost tab wins.
int QuantStrategyCodeEditorState::indexOf(const QString &name) const
{
    for (int index = 0; index < documents_.size(); ++index)
        if (documents_.at(index).name == name)
            return index;
    return -1;
}

QString QuantStrategyCodeEditorState::generatedFileName(const QString &strategyName)
{
    const QString stem = QuantStrategyList::slugOf(strategyName);
    // An empty slug gives "visual_strategy_generated.py".
    return (stem.isEmpty() ? QStringLiteral("visual_strategy") : stem) + QStringLiteral("_generated.py");
}

std::optional<QString> QuantStrategyCodeEditorState::fileNameOf(const QString &answer)
{
    QString name = answer.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"..")
        return std::nullopt;
    // Case matters here: "alpha" becomes "alpha.py" and "alpha.py" stays, but "alpha.PY" becomes
    // "alpha.PY.py".
    if (!name.endsWith(u".py"))
        name += QStringLiteral(".py");
    // Checked last, so that the test sees the final name with its extension.
    if (StrategyCodeProject::namesWindowsDevice(name))
        return std::nullopt;
    return name;
}

QString QuantStrategyCodeEditorState::proposedCopyName() const
{
    // Works on a copy because replace() edits in place: "trend_generated.py" proposes "trend.py",
    // and a name without that ending comes back unchanged.
    return QString(active().name).replace(QStringLiteral("_generated.py"), QStringLiteral(".py"));
}

void QuantStrategyCodeEditorState::showGeneratedStrategy(const QString &strategyId, const QString &strategyName,
                                                         const QString &text, bool activate)
{
    // Matches by strategy id, so a renamed strategy refreshes its open tab, which keeps its
    // earlier file name. Ordinary documents have no id and can't match.
    const auto found = std::find_if(documents_.begin(), documents_.end(),
                                    [&strategyId](const Document &document) { return document.generatedStrategyId == strategyId; });
    if (found == documents_.end()) {
        append({.id = 0,
                .name = generatedFileName(strategyName),
                           .generatedStrategyId = strategyId,
                           .isGenerated = true,
                           .text = text,
                           .savedText = text});
        active_ = int(documents_.size()) - 1;
    } else if (found->isGenerated) {
        // Both texts are replaced together, which leaves the document not dirty.
        found->text = text;
        found->savedText = text;
        if (activate)
            active_ = int(found - documents_.begin());
    }
    notify();
}

QuantStrategyCodeEditorState::NameOutcome QuantStrategyCodeEditorState::create(const QString &answer)
{
    const std::optional<QString> name = fileNameOf(answer);
    if (!name)
        return NameOutcome::ignored;
    // Generated documents count here too, unlike in convert().
    if (indexOf(*name) >= 0)
        return NameOutcome::taken;
    // For "alpha.py" the text is "# alpha" and two line feeds. remove() works on a copy, so the
    // document's name keeps its extension.
    const QString text = QStringLiteral("# ") + QString(*name).remove(QStringLiteral(".py")) + QStringLiteral("\n\n");
    append(sample(*name, text));
    active_ = int(documents_.size()) - 1;
    notify();
    return NameOutcome::done;
}

QuantStrategyCodeEditorState::NameOutcome QuantStrategyCodeEditorState::convert(const QString &answer)
{
    if (!active().isGenerated)
        return NameOutcome::ignored;
    const std::optional<QString> name = fileNameOf(answer);
    if (!name)
        return NameOutcome::ignored;
    // Generated documents are passed over, so the active one may keep its own name when it is
    // converted.
    const bool taken = std::any_of(documents_.cbegin(), documents_.cend(), [&name](const Document &document) {
        return !document.isGenerated && document.name == *name;
    });
    if (taken)
        return NameOutcome::taken;
    Document &document = documents_[active_];
    document.name = *name;
    document.isGenerated = false;
    // Without the id, the next showGeneratedStrategy() for this strategy opens a new generated tab
    // and leaves this converted document alone.
    document.generatedStrategyId.reset();
    document.savedText.clear();
    notify();
    return NameOutcome::done;
}

void QuantStrategyCodeEditorState::close(int index)
{
    // Refusing to close the last document keeps the active index valid.
    if (documents_.size() <= 1 || index < 0 || index >= documents_.size())
        return;
    documents_.removeAt(index);
    // Removing a tab to the left shifts the active document: with index 2 active, closing 0 makes
    // it 1.
    if (index < active_)
        --active_;
    // Matters when the active last tab closes: of three tabs with 2 active, closing 2 gives 1.
    // Closing an active 1 keeps 1, now the following document.
    active_ = std::min(active_, int(documents_.size()) - 1);
    notify();
}

void QuantStrategyCodeEditorState::activate(int index)
{
    if (index < 0 || index >= documents_.size() || index == active_)
        return;
    active_ = index;
    notify();
}

void QuantStrategyCodeEditorState::setText(int index, const QString &text)
{
    // Equal text ends here, so a listener that writes the same text back doesn't set off another
    // notification.
    if (index < 0 || index >= documents_.size() || documents_.at(index).text == text)
        return;
    // The saved text stays as it was, so typing back to it makes the document clean again.
    documents_[index].text = text;
    notify();
}

bool QuantStrategyCodeEditorState::restored(const QString &name, const QString &text)
{
    const int index = indexOf(name);
    if (index < 0 || documents_.at(index).isGenerated)
        return false;
    Document &document = documents_[index];
    // This test must come before the saved text changes, as dirty() compares against it. With "b"
    // read from the folder, an untouched "a" becomes "b", while an edit "a2" stays and is then
    // compared with "b".
    if (!document.dirty())
        document.text = text;
    document.savedText = text;
    notify();
    return true;
}

void QuantStrategyCodeEditorState::saved(const QString &name, const QString &text)
{
    const int index = indexOf(name);
    if (index < 0)
        return;
    // Takes the text that was written, not the document's current one: if "a" was written and the
    // user has since typed "ab", the document stays dirty.
    documents_[index].savedText = text;
    notify();
}

void QuantStrategyCodeEditorState::setSaving(bool saving)
{
    if (saving_ == saving)
        return;
    saving_ = saving;
    notify();
}

void QuantStrategyCodeEditorState::zoom(int steps)
{
    // From 12, a step of 20 stops at 24; a further step up changes nothing and notifies nobody.
    const int size = std::clamp(fontSize_ + steps, minimumFontSize, maximumFontSize);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    notify();
}

} // namespace tavrin
