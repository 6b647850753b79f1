// The language of driver scripts, shared by mekvin-drive and mekvin-record: one action a line,
// queued on the headless driver.
//
//   menu ITEM            choose a menu item by name or by caption path "Файлы/Bыxoд"
//   click IMAGE X Y [left|right|middle]
//   type EDIT TEXT...    press BUTTON     close WINDOW     save IMAGE FILE
//   answer               close the next message box with OK
//   confirm yes|no|cancel   pick FILE     cancel (the next file dialog)
//   menubar              print the visible menu bar at that point
//   idle N               let N passes (at most 100000) of message processing go by without input
// "#" starts a comment. An input action's word ending in "@pump" (menu@pump ...) arrives during
// the program's next message pump instead of at its next wait for input. A line is at most
// kLongestLine bytes, a script at most kMostActions actions.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "platform/headless_driver.h"

namespace driver_script {

constexpr std::size_t kLongestLine = 1000;
constexpr std::size_t kMostActions = 100000;

// Reads the next line without its line break; false at the end of the input. Of a line longer
// than kLongestLine only the first kLongestLine + 1 bytes are kept; length counts them all.
bool ReadLine(std::istream& in, std::string& line, std::size_t& length);
// The refusal of a line of length bytes, more than kLongestLine: its number and length.
std::string TooLong(int number, std::size_t length);

// Queues the action of one line (nothing for a blank or comment line). A relative FILE of
// "save" is taken below saveDir when that is given. A line that does not parse (an unknown
// action, a missing or extra word, a number out of its range, a line too long, one action too
// many) is reported on err with the line's number, never echoed whole, and queues nothing; the
// answer is then false.
bool QueueLine(headless::Driver& d, const std::string& line, int number, std::ostream& err,
               const std::string& saveDir = std::string());

// The text on one line, line breaks written as \n.
std::string OneLine(const std::string& text);

}  // namespace driver_script
