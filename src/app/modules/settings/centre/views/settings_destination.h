#pragma once

namespace tavrin {

// The pages the settings centre leads to.
enum class SettingsDestination { personal, security, notice, social, system, about };

// The personal page's route.
inline constexpr char settingsPersonalRoute[] = "/settings/personal";

// Opens the destination's page over the current route, as a page of its
// own (none of them is in the route table).
void openSettingsDestination(SettingsDestination destination);

} // namespace tavrin
