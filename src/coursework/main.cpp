// mekvin-kinematics: the window for the student's own mechanism, or without a window the
// computation into files when the command line names them.
#include <iostream>
#include <string>
#include <vector>

#include "coursework/headless_run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return coursework::RunHeadless(args, coursework::SheetMakers{}, std::cout, std::cerr);
}
