#pragma once

#include "app/utils/reactive/listener_list.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// What the older single-folder Python editor holds, without widgets: the
// open documents in tab order (each one's text, its text at the last load
// or save, and whether it shows a strategy's generated code read-only), the
// active tab, the shared font size and the saving flag.
class QuantStrategyCodeEditorState {
public:
    static constexpr int minimumFontSize = 9;
    static constexpr int maximumFontSize = 24;
    static constexpr int initialFontSize = 12;

    struct Document {
        // Stable while the document is open, never reused.
        int id = 0;
        QString name;
        std::optional<QString> generatedStrategyId;
        bool isGenerated = false;
        QString text;
        QString savedText;
        bool dirty() const { return text != savedText; }
    };

    enum class NameOutcome { ignored, taken, done };

    // The two sample documents, the first one active.
    QuantStrategyCodeEditorState();

    const QList<Document> &documents() const noexcept { return documents_; }
    int activeIndex() const noexcept { return active_; }
    const Document &active() const { return documents_.at(active_); }
    // The index of the document of that name, -1 when none.
    int indexOf(const QString &name) const;
    int fontSize() const noexcept { return fontSize_; }
    bool saving() const noexcept { return saving_; }

    // The file name of a strategy's generated document: the name in lower
    // case, each run of other characters than a-z and 0-9 one "_", one
    // leading and one trailing "_" stripped, "visual_strategy" when nothing
    // is left, then "_generated.py".
    static QString generatedFileName(const QString &strategyName);
    // The file name an answer of the create and copy dialogs gives: trimmed,
    // ".py" appended unless there; none for a blank answer, one holding a
    // path separator or naming a parent folder, or a name Windows keeps for
    // a device ("con.py"), so that a save never writes outside the folder.
    static std::optional<QString> fileNameOf(const QString &answer);
    // The name the copy dialog proposes for the active generated document.
    QString proposedCopyName() const;

    // Opens or refreshes the generated document of the strategy. A new one
    // comes last and becomes active whatever `activate` says; an open one
    // takes the text as its saved text too and becomes active only when
    // `activate` is true.
    void showGeneratedStrategy(const QString &strategyId, const QString &strategyName, const QString &text,
                               bool activate = true);
    // A document of the answer's name with "# <name without .py>" and two
    // line feeds, active; taken when any document has that name.
    NameOutcome create(const QString &answer);
    // Turns the active generated document into an ordinary one of the
    // answer's name, its saved text empty (it is dirty until saved); taken
    // when a document that is not generated has that name.
    NameOutcome convert(const QString &answer);
    // Removes the document without a question; nothing while only one is
    // open. The active document stays active; a closed active one gives its
    // place to the tab that takes it, or to the new last tab.
    void close(int index);
    void activate(int index);
    void setText(int index, const QString &text);
    // A file read from the folder for the document of that name: it becomes
    // the text and the saved text, unless the document was edited first
    // (its edit stays) or is generated. False when no such document.
    bool restored(const QString &name, const QString &text);
    // The text written for the document of that name is its saved text now.
    void saved(const QString &name, const QString &text);
    void setSaving(bool saving);
    // Lowers (negative) or raises the font size, kept within its bounds.
    void zoom(int steps);

    // Told after every change.
    const ListenerList<> &changes() const noexcept { return changes_; }

private:
    void notify() { changes_.notify(); }
    void append(Document document);

    QList<Document> documents_;
    int active_ = 0;
    int nextId_ = 0;
    int fontSize_ = initialFontSize;
    bool saving_ = false;
    ListenerList<> changes_;
};

} // namespace tavrin
