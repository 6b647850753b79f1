// mekvin-drive: runs the program headless under a script file and prints every message box,
// dialog, window and menu-bar change as it happens.
//
// The script language is described in driver_script.h.
#include <fstream>
#include <iostream>

#include "app/program.h"
#include "driver_script.h"
#include "platform/headless_driver.h"

using headless::Driver;
using headless::Record;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mekvin-drive SCRIPT\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    Driver& d = Driver::Instance();
    String line;
    std::size_t length = 0;
    for (int number = 1; driver_script::ReadLine(script, line, length); ++number) {
        if (length > driver_script::kLongestLine) {
            std::cerr << driver_script::TooLong(number, length) << "\n";
            return 2;
        }
        if (!driver_script::QueueLine(d, line, number, std::cerr)) return 2;
    }

    d.onRecord = [](const Record& r) {
        static const char* kinds[] = {"message", "confirm", "dialog", "menu",
                                      "window",  "error",   "report"};
        std::cout << kinds[r.kind] << ": " << driver_script::OneLine(r.text) << "\n" << std::flush;
    };
    MekvinMain();
    return d.Errors().empty() ? 0 : 1;
}
