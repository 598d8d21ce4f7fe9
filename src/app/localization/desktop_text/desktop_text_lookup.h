#pragma once

#include "app/localization/desktop_text/text_catalog.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

namespace tavrin {

// Translates desktop texts through a catalogue: source texts, English
// texts in any letter case, texts behind exception prefixes or padded with
// white space, and texts filled into templates with "{0}" to "{8}"; a text
// that is data (no letters, Chinese in Chinese) or that nothing matches
// comes back unchanged. The indexes are built from the catalogue on first
// use; the catalogue must outlive the lookup and never change.
class DesktopTextLookup {
public:
    explicit DesktopTextLookup(const TextCatalog &catalog);
    ~DesktopTextLookup();
    DesktopTextLookup(const DesktopTextLookup &) = delete;
    DesktopTextLookup &operator=(const DesktopTextLookup &) = delete;

    // The text in the language ("en", "zh", "ja", "ko", "ar", "vi", "th";
    // another code gets English).
    QString translate(const QString &text, const QString &lang) const;
    // Builds the English index and the template patterns now, which the
    // first lookups that need them would otherwise build. Safe on any
    // thread, at most once.
    void prepare() const;

    const TextCatalog &catalog() const noexcept { return catalog_; }

private:
    struct TemplateRecord {
        QString source;
        const TextEntry *values = nullptr;
        QRegularExpression pattern;
        QString prefix;
        // The texts between the placeholders, in order, the prefix first
        // and the text after the last placeholder last.
        QStringList pieces;
        QList<int> captures;
        qsizetype specificity = 0;
        bool numericUnit = false;
    };
    struct Templates;

    std::optional<QString> sourceOf(const QString &text) const;
    QString entryText(const QString &source, const TextEntry &entry, const QString &lang) const;
    std::optional<QString> fromTemplate(const QString &text, const QString &lang) const;
    QString fillTemplate(const TemplateRecord &record, const QRegularExpressionMatch &match,
                         const QString &translation, const QString &lang) const;

    const QHash<QString, QString> &englishSources() const;
    const Templates &templates() const;

    const TextCatalog &catalog_;
    mutable std::once_flag englishOnce_;
    mutable QHash<QString, QString> englishSources_;
    mutable std::once_flag templatesOnce_;
    mutable std::unique_ptr<Templates> templates_;
};

} // namespace tavrin
