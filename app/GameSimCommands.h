#pragma once
// Simulator words that reach the game's own ad and analytics code the way its screens do:
// a rewarded video requested from the ad manager with a success and a failure action, the ad
// facade's placements, and the analytics wrapper's reports. docs/scripting.md lists them.

namespace rr::sim {
class Simulator;
}

namespace rr::app {

// Commands `rewarded`, `facade`, `analytics`; query `rewarded.…`.
void addGameSimCommands(sim::Simulator& simulator);

}  // namespace rr::app
