// The language of driver scripts, shared by mekvin-drive and mekvin-record: one action a line,
// queued on the headless driver.
//
//   menu ITEM            choose a menu item by name or by caption path "Файлы/Bыxoд"
//   click IMAGE X Y [left|right|middle]
//   type EDIT TEXT...    press BUTTON     close WINDOW     save IMAGE FILE
//   answer               close the next message box with OK
//   confirm yes|no|cancel   pick FILE     cancel (the next file dialog)
//   menubar              print the visible menu bar at that point
//   idle N               let N passes of message processing go by without input
// "#" starts a comment. An action word ending in "@pump" (menu@pump ...) arrives during the
// program's next message pump instead of at its next wait for input.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/headless_driver.h"

namespace driver_script {

// Queues the action of one line (nothing for a blank or comment line). A relative FILE of
// "save" is taken below saveDir when that is given. An unknown action or a malformed number
// is reported on err with the line's number and queues nothing; the answer is then false.
bool QueueLine(headless::Driver& d, const std::string& line, int number, std::ostream& err,
               const std::string& saveDir = std::string());

// The text on one line, line breaks written as \n.
std::string OneLine(const std::string& text);

}  // namespace driver_script
