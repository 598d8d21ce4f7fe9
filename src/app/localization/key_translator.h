#pragma once

#include <QTranslator>

namespace tavrin {

// Serves the translation-key table to Qt's translation machinery, so that
// `keyText` (and QCoreApplication::translate under the keys' context)
// resolves keys in the current locale of `TranslationLocale`, with the
// fallbacks of the table; an unknown key comes back as itself.
class KeyTranslator : public QTranslator {
    Q_OBJECT

public:
    // Installs the one translator into the application (once; later calls
    // do nothing). Needs the application object.
    static void install();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    using QTranslator::QTranslator;
};

} // namespace tavrin
