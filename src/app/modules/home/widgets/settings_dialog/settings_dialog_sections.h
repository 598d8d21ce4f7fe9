#pragma once

class QWidget;

namespace tavrin {

class KlinePreferences;
class SettingsSectionView;
class SystemLogic;

// The bodies of the settings dialog's first four sections. Each change is
// applied and stored at once by the controller it goes to; each control
// follows its value, so a change made anywhere shows at once.
SettingsSectionView *buildGeneralSection(SystemLogic &settings, QWidget *parent);
SettingsSectionView *buildAppearanceSection(SystemLogic &settings, KlinePreferences &chart, QWidget *parent);
SettingsSectionView *buildLanguageSection(SystemLogic &settings, QWidget *parent);
SettingsSectionView *buildMarketSection(SystemLogic &settings, QWidget *parent);

} // namespace tavrin

#include "app/services/global/locale_type.h"

#include <QString>

namespace tavrin {

// How the language lists name a language: "跟随系统" translated for
// system, the language's own name otherwise.
QString settingsLanguageLabel(LocaleType type);

} // namespace tavrin
