#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace tavrin {

// A parameter of a translated text: every "@" + name in the text is
// replaced by the value, exactly as given.
using KeyParameter = std::pair<QString, QString>;

// The text of a translation key in the current language, through the
// application's installed translator (the translation-key table); the key
// itself when nothing translates it. The parameters are filled in one after
// another, in the order given.
QString keyText(const QString &key, std::initializer_list<KeyParameter> parameters = {});

// Replaces every "@" + name in the text by the value, parameter by
// parameter in the order given.
QString fillKeyParameters(QString text, std::initializer_list<KeyParameter> parameters);

// The context under which keys are looked up in the installed translators.
inline constexpr char kKeyTextContext[] = "tavrin";

} // namespace tavrin
