#pragma once
// A script's `restart` lines end one run of the game and begin the next. Every run is a process
// of its own on the same data folder, so a run starts from the game's initial state and finds
// only what the runs before it saved, as after the player's phone ended the game and they
// started it again.

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/Script.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

// The script's runs, cut at its `restart` lines (which are left out). The script's own errors
// go with the first run; a `restart` with words after it is an error of the run it begins.
std::vector<sim::ParsedScript> splitAtRestarts(const sim::ParsedScript& script);

// Runs `play` in a child process and returns what it counted. An exception in the child, or a
// child that ends without reporting, counts as one failure, printed after `name`.
sim::Totals playInChildProcess(const std::function<sim::Totals()>& play, const std::string& name);

// Runs `play` in this process, for a process that has not run the game yet and ends after it:
// the run starts as fresh as in a child, without the fork. An exception counts as one failure,
// printed after `name`. A crash (a fatal signal) ends the process as a crashed child is
// reported: `name`'s abnormal end and the summary of `before` with that one failure more, exit
// code 1. Output the run had not flushed is lost, as a crashed child's is.
sim::Totals playInThisProcess(const std::function<sim::Totals()>& play, const std::string& name,
                              const sim::Totals& before);

void addTotals(sim::Totals& into, const sim::Totals& more);

// The last line of a simulator's output.
std::string summaryLine(const sim::Totals& totals);

}  // namespace rr::app
