#pragma once

namespace tavrin {

// The pages the settings centre leads to.
enum class SettingsDestination { personal, security, notice, social, system, about };

// The personal page's route.
inline constexpr char settingsPersonalRoute[] = "/settings/personal";

// Opens the destination's page over the current route: the personal page
// by its route name, every other one as a page of its own without a name.
void openSettingsDestination(SettingsDestination destination);

} // namespace tavrin
