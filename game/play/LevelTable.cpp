/*
 * Keeps the campaign as one constant table and looks its rows up by level number. levelInfo()
 * turns a number counted from 1 into a row, or null outside the table, and switchesForms() goes
 * through it, so both share one range check. The table never changes at run time, so a returned
 * pointer stays good while the game runs.
 */
#include "game/play/LevelTable.h"

#include <array>

namespace rr {

namespace {
using enum PlayerForm;

// Rows stand in level order, since position alone gives the level number. One row too many does
// not compile, but a missing one does, and leaves a last entry with null texts.
const std::array<LevelInfo, kLastLevel> kLevels = {{
    {Robot, 2, 200, "Cash Rewarded: 200", 160, "Goto Airplane Crash Site and Put The Fire Out!", true},
    {FlyingFireTruck, 2, 300, "Cash Rewarded: 300", 260,
     "Fire Has Engulfed a Building in City, Drive Fire Truck and Put out the Fire", true},
    {FireTruck, 2, 300, "Cash Rewarded: 300", 290,
     "There was a Bus Accident Near Palm Springs, Goto the Accident Site & Put Out the Fire!", true},
    {Robot, 3, 400, "Cash Rewarded: 400", 300,
     "Two Airplanes Collided on the Runway, Goto the Airport and Put out the Fire!", true},
    {FlyingFireTruck, 3, 600, "Cash Rewarded: 600", 300,
     "A Helicopter Crashed on Top of Pears Tower HeliPad! Goto the Top of Tower and Put out the Fire!", true},
    {FireTruck, 3, 700, "Cash Rewarded: 700", 330,
     "Two Cars Collided with each Other, Goto the Crash Site & Put out the Fire!", true},
    {Robot, 4, 800, "Cash Rewarded: 800", 360,
     "A Gas Staion has Caught Fire in City! Drive FireTruck to Accident Site & Put out the Fire", true},
    {FlyingFireTruck, 4, 900, "Cash Rewarded: 900", 360,
     "A Fuel Tank Truck Had and Accident on Mid City Bridge! Goto the Accident Site & Put out the Fire", true},
    {std::nullopt, std::nullopt, 1000, "Cash Rewarded: 1000", 300,
     "Escape From the Main Gate, Knock Out Any Terrorist in Your Way!", false},
    {std::nullopt, std::nullopt, 1200, "Cash Rewarded: 1200", 300, "Your Hero has Gone Berserk! Kill 5 Public Civilians!", false, 5},
}};
}  // namespace

const LevelInfo* levelInfo(int level) {
    if (level < 1 || level > static_cast<int>(kLevels.size())) return nullptr;
    return &kLevels[level - 1];
}

// False for levels 9 and 10, whose rows name no form, and for numbers without an entry, such as 0
// or 11.
bool switchesForms(int level) {
    const LevelInfo* info = levelInfo(level);
    return info && info->startingForm.has_value();
}

}  // namespace rr
