// The language of driver scripts: parses a line and queues its action on the driver.
#include "driver_script.h"

#include <iostream>
#include <sstream>

namespace driver_script {

namespace {

using headless::Driver;
using headless::When;

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    auto first = rest.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rest.substr(first);
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string s;
    for (char c : text) s += c == '\n' ? std::string("\\n") : std::string(1, c);
    return s;
}

bool QueueLine(Driver& d, const std::string& line, int number, std::ostream& err,
               const std::string& saveDir) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word[0] == '#') return true;
    When when = When::AtWait;
    if (word.size() > 5 && word.ends_with("@pump")) {
        word.resize(word.size() - 5);
        when = When::AtPump;
    }
    if (word == "menu") {
        d.ChooseMenu(Rest(in), when);
    } else if (word == "click") {
        std::string image, button = "left";
        int x = 0, y = 0;
        in >> image >> x >> y >> button;
        TMouseButton b = button == "right" ? mbRight : button == "middle" ? mbMiddle : mbLeft;
        d.ClickImage(image, x, y, b, when);
    } else if (word == "type") {
        std::string edit;
        in >> edit;
        d.TypeText(edit, Rest(in), when);
    } else if (word == "press") {
        d.PressButton(Rest(in), when);
    } else if (word == "close") {
        d.CloseWindow(Rest(in), when);
    } else if (word == "save") {
        std::string image, file;
        in >> image;
        file = Rest(in);
        if (!saveDir.empty() && !file.empty() && file[0] != '/') file = saveDir + "/" + file;
        d.SaveImage(image, file, when);
    } else if (word == "answer") {
        d.AnswerMessage();
    } else if (word == "confirm") {
        std::string a;
        in >> a;
        d.AnswerConfirm(a == "yes" ? mrYes : a == "no" ? mrNo : mrCancel);
    } else if (word == "pick") {
        d.PickFile(Rest(in));
    } else if (word == "cancel") {
        d.CancelFileDialog();
    } else if (word == "menubar") {
        d.Do(
            [&d] {
                std::cout << "menubar: ";
                std::string sep;
                for (const auto& item : d.VisibleMenuBar()) std::cout << sep << item, sep = " | ";
                std::cout << "\n";
            },
            when);
    } else if (word == "idle") {
        int n = -1;
        if (!(in >> n) || n < 0) {
            err << "line " << number << ": idle needs a count of passes\n";
            return false;
        }
        for (int i = 0; i < n; ++i) d.Do([] {}, When::AtPump);
    } else {
        err << "line " << number << ": unknown action '" << word << "'\n";
        return false;
    }
    return true;
}

}  // namespace driver_script
