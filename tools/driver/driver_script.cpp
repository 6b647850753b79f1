// The language of driver scripts: parses a line and queues its action on the driver.
#include "driver_script.h"

#include <charconv>
#include <climits>
#include <iostream>
#include <sstream>
#include <vector>

namespace driver_script {

namespace {

using headless::Driver;
using headless::When;

// What each action takes after its word, as a refusal names it.
struct Syntax {
    const char* word;
    const char* usage;
    bool forPump;  // may end in "@pump"
};

const Syntax kSyntax[] = {
    {"menu", "menu ITEM", true},         {"click", "click IMAGE X Y [left|right|middle]", true},
    {"type", "type EDIT TEXT...", true}, {"press", "press BUTTON", true},
    {"close", "close WINDOW", true},     {"save", "save IMAGE FILE", true},
    {"menubar", "menubar", true},        {"idle", "idle N (N from 0 to 100000)", false},
    {"answer", "answer", false},         {"confirm", "confirm yes|no|cancel", false},
    {"pick", "pick FILE", false},        {"cancel", "cancel", false},
};
static_assert(Driver::kMostIdlePasses == 100000, "the usage of idle names the bound");

// The words of a line after its action word, and the rest of the line after the first n of them
// (for a name or text that may hold spaces).
struct Words {
    std::vector<std::string> words;
    std::vector<std::size_t> starts;
    std::string line;
    std::string From(std::size_t n) const {
        return n < words.size() ? line.substr(starts[n]) : std::string();
    }
};

Words Split(const std::string& line) {
    Words w;
    w.line = line;
    std::size_t i = 0;
    for (;;) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) break;
        std::size_t end = line.find_first_of(" \t", i);
        if (end == std::string::npos) end = line.size();
        w.words.push_back(line.substr(i, end - i));
        w.starts.push_back(i);
        i = end;
    }
    return w;
}

bool WholeNumber(const std::string& text, long long low, long long high, int& value) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < low || v > high) return false;
    value = int(v);
    return true;
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string s;
    for (char c : text) s += c == '\n' ? std::string("\\n") : std::string(1, c);
    return s;
}

std::string TooLong(int number, std::size_t length) {
    return "line " + std::to_string(number) + ": the line has " + std::to_string(length) +
           " characters, more than " + std::to_string(kLongestLine);
}

bool ReadLine(std::istream& in, std::string& line, std::size_t& length) {
    line.clear();
    length = 0;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (++length <= kLongestLine + 1) line += char(c);
    }
}

bool QueueLine(Driver& d, const std::string& line, int number, std::ostream& err,
               const std::string& saveDir) {
    if (line.size() > kLongestLine) {
        err << TooLong(number, line.size()) << "\n";
        return false;
    }
    const Words w = Split(line);
    if (w.words.empty() || w.words[0][0] == '#') return true;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (d.Pending() >= kMostActions) {
        err << at << "the script has more than " << kMostActions << " actions\n";
        return false;
    }
    std::string word = w.words[0];
    When when = When::AtWait;
    if (word.size() > 5 && word.ends_with("@pump")) {
        word.resize(word.size() - 5);
        when = When::AtPump;
    }
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (word == s.word) syntax = &s;
    if (!syntax) {
        err << at << "unknown action '" << w.words[0] << "'\n";
        return false;
    }
    if (when == When::AtPump && !syntax->forPump) {
        err << at << word << " cannot take @pump: " << syntax->usage << "\n";
        return false;
    }
    const std::size_t n = w.words.size() - 1;  // words after the action
    int x = 0, y = 0, passes = 0;
    bool good = true;
    if (word == "menu") {
        if ((good = n >= 1)) d.ChooseMenu(w.From(1), when);
    } else if (word == "click") {
        static const char* const buttons[] = {"left", "right", "middle"};
        static const TMouseButton codes[] = {mbLeft, mbRight, mbMiddle};
        int button = n == 3 ? 0 : -1;
        for (int i = 0; i < 3 && n == 4; ++i)
            if (w.words[4] == buttons[i]) button = i;
        good = button >= 0 && WholeNumber(w.words[2], INT_MIN, INT_MAX, x) &&
               WholeNumber(w.words[3], INT_MIN, INT_MAX, y);
        if (good) d.ClickImage(w.words[1], x, y, codes[button], when);
    } else if (word == "type") {
        if ((good = n >= 1)) d.TypeText(w.words[1], w.From(2), when);
    } else if (word == "press") {
        if ((good = n >= 1)) d.PressButton(w.From(1), when);
    } else if (word == "close") {
        if ((good = n >= 1)) d.CloseWindow(w.From(1), when);
    } else if (word == "save") {
        std::string file = w.From(2);
        if (!saveDir.empty() && !file.empty() && file[0] != '/') file = saveDir + "/" + file;
        if ((good = n >= 2)) d.SaveImage(w.words[1], file, when);
    } else if (word == "menubar") {
        if ((good = n == 0))
            d.Do(
                [&d] {
                    std::cout << "menubar: ";
                    std::string sep;
                    for (const auto& item : d.VisibleMenuBar())
                        std::cout << sep << item, sep = " | ";
                    std::cout << "\n";
                },
                when);
    } else if (word == "idle") {
        good = n == 1 && WholeNumber(w.words[1], 0, Driver::kMostIdlePasses, passes);
        if (good) d.Idle(passes);
    } else if (word == "answer") {
        if ((good = n == 0)) d.AnswerMessage();
    } else if (word == "confirm") {
        const std::string a = n == 1 ? w.words[1] : std::string();
        good = a == "yes" || a == "no" || a == "cancel";
        if (good) d.AnswerConfirm(a == "yes" ? mrYes : a == "no" ? mrNo : mrCancel);
    } else if (word == "pick") {
        if ((good = n >= 1)) d.PickFile(w.From(1));
    } else if (word == "cancel") {
        if ((good = n == 0)) d.CancelFileDialog();
    }
    if (!good) err << at << "not understood, the form is: " << syntax->usage << "\n";
    return good;
}

}  // namespace driver_script
