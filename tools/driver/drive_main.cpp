// mekvin-drive: runs the program headless under a script file and prints every message box,
// dialog, window and menu-bar change as it happens.
//
// Script lines (one action each; "#" starts a comment):
//   menu ITEM            choose a menu item by name or by caption path "Файлы/Bыxoд"
//   click IMAGE X Y [left|right|middle]
//   type EDIT TEXT...    press BUTTON     close WINDOW     save IMAGE FILE
//   answer               close the next message box with OK
//   confirm yes|no|cancel   pick FILE     cancel (the next file dialog)
//   menubar              print the visible menu bar at that point
// An action word ending in "@pump" (menu@pump ...) arrives during the program's next message
// pump instead of at its next wait for input.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/program.h"
#include "platform/headless_driver.h"

namespace {

using headless::Driver;
using headless::Record;
using headless::When;

String OneLine(const String& text) {
    String s;
    for (char c : text) s += c == '\n' ? String("\\n") : String(1, c);
    return s;
}

String Rest(std::istringstream& in) {
    String rest;
    std::getline(in, rest);
    auto first = rest.find_first_not_of(' ');
    return first == String::npos ? String() : rest.substr(first);
}

bool QueueLine(Driver& d, const String& line, int number) {
    std::istringstream in(line);
    String word;
    if (!(in >> word) || word[0] == '#') return true;
    When when = When::AtWait;
    if (word.size() > 5 && word.ends_with("@pump")) {
        word.resize(word.size() - 5);
        when = When::AtPump;
    }
    if (word == "menu") {
        d.ChooseMenu(Rest(in), when);
    } else if (word == "click") {
        String image, button = "left";
        int x = 0, y = 0;
        in >> image >> x >> y >> button;
        TMouseButton b = button == "right" ? mbRight : button == "middle" ? mbMiddle : mbLeft;
        d.ClickImage(image, x, y, b, when);
    } else if (word == "type") {
        String edit;
        in >> edit;
        d.TypeText(edit, Rest(in), when);
    } else if (word == "press") {
        d.PressButton(Rest(in), when);
    } else if (word == "close") {
        d.CloseWindow(Rest(in), when);
    } else if (word == "save") {
        String image, file;
        in >> image;
        file = Rest(in);
        d.SaveImage(image, file, when);
    } else if (word == "answer") {
        d.AnswerMessage();
    } else if (word == "confirm") {
        String a;
        in >> a;
        d.AnswerConfirm(a == "yes" ? mrYes : a == "no" ? mrNo : mrCancel);
    } else if (word == "pick") {
        d.PickFile(Rest(in));
    } else if (word == "cancel") {
        d.CancelFileDialog();
    } else if (word == "menubar") {
        d.Do([&d] {
            std::cout << "menubar: ";
            String sep;
            for (const auto& item : d.VisibleMenuBar()) std::cout << sep << item, sep = " | ";
            std::cout << "\n";
        }, when);
    } else {
        std::cerr << "line " << number << ": unknown action '" << word << "'\n";
        return false;
    }
    return true;
}

}  // namespace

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
    for (int number = 1; std::getline(script, line); ++number)
        if (!QueueLine(d, line, number)) return 2;

    d.onRecord = [](const Record& r) {
        static const char* kinds[] = {"message", "confirm", "dialog", "menu",
                                      "window",  "error",   "report"};
        std::cout << kinds[r.kind] << ": " << OneLine(r.text) << "\n" << std::flush;
    };
    MekvinMain();
    return d.Errors().empty() ? 0 : 1;
}
