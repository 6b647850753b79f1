// The settings file: two lines of numbers in the "C" notation, replaced as a whole on saving
// (through the link, with its mode, as the file's owner has it).
#include "settings/settings_file.h"

#include <cmath>
#include <cstdio>

#include "platform/file_access.h"
#include "platform/show_message.h"
#include "settings/c_number_io.h"
#include "state/settings_record.h"
#include "state/shared_state.h"

namespace {

const char* const kFileName = "Mekvin.sta";

// The file's contents as this program last read or wrote them, to tell whether another copy of
// the program (the same user's, sharing the folder) wrote the file since.
String seenText;
bool seenKnown = false;

bool ReadWholeFile(const String& path, String& text) {
    std::FILE* file = OpenRegularFile(path, "rb");
    if (!file) return false;
    text.clear();
    // A byte at a time: the file is two short lines.
    for (int c; (c = std::getc(file)) != EOF;) text.push_back(char(c));
    std::fclose(file);
    return true;
}

String SettingsText() {
    const TSettings& s = Settings;
    return PrintInt(s.Slowdown) + " " + PrintInt(s.LinkThickness) + " " + PrintDouble(s.ScaleMech) +
           " " + PrintDouble(s.ScaleVel) + " " + PrintDouble(s.ScaleAcc) + " " +
           PrintDouble(s.StretchCoef) + "\n" + PrintDouble(s.CrankPosX) + " " +
           PrintDouble(s.CrankPosY) + " " + PrintDouble(s.VelPoleX) + " " +
           PrintDouble(s.VelPoleY) + " " + PrintDouble(s.AccPoleX) + " " + PrintDouble(s.AccPoleY) +
           "\n";
}

bool ReadGroup1(std::FILE* file, int& slowdown, int& thickness, double (&values)[4]) {
    if (!ScanInt(file, slowdown) || !ScanInt(file, thickness)) return false;
    for (double& value : values) {
        if (!ScanDouble(file, value)) return false;
    }
    return true;
}

bool ReadGroup2(std::FILE* file, double (&values)[6]) {
    for (double& value : values) {
        if (!ScanDouble(file, value)) return false;
    }
    return true;
}

// Stores a value read from the file when it is greater than zero (and, for a double, finite);
// otherwise keeps the field and counts the error.
void Accept(int value, int& field, int& errors) {
    if (value > 0) {
        field = value;
    } else {
        ++errors;
    }
}
void Accept(double value, double& field, int& errors) {
    if (value > 0.0 && std::isfinite(value)) {
        field = value;
    } else {
        ++errors;
    }
}

String LoadReport(int errors) {
    if (errors == 0) return "Bведено из файла Mekvin.sta";
    if (errors == 1) return "Bведено из файла Mekvin.sta, но там есть ошибка";
    const String count = PrintInt(errors);
    if (errors <= 4) return "Bведено из файла Mekvin.sta, но там есть " + count + " ошибки";
    return "Bведено из файла Mekvin.sta, но там есть " + count + " ошибoк";
}

}  // namespace

int SaveSettingsFile(int showMessage) {
    const String path = DataDir + kFileName;
    if (!ReplaceFileContents(path, SettingsText())) {
        ShowMessage("Не могу открыть файл Mekvin.sta");
        return 1;
    }
    seenText = SettingsText();
    seenKnown = true;
    if (showMessage > 0) ShowMessage("Записано в файл Mekvin.sta");
    return 0;
}

int SettingsFileChangedSinceRead() {
    String now;
    if (!seenKnown || !ReadWholeFile(DataDir + kFileName, now)) return 0;
    return now != seenText ? 1 : 0;
}

int LoadSettingsFile(int showMessages) {
    const String path = DataDir + kFileName;
    seenKnown = ReadWholeFile(path, seenText);
    // A directory or a device under the name is no settings file.
    std::FILE* file = OpenRegularFile(path, "r");
    if (!file) {
        if (showMessages > 0) ShowMessage("Файл Mekvin.sta не найден");
        return 1;
    }

    int group = 1;
    int errors = 0;
    bool damaged = true;
    int slowdown = 0;
    int thickness = 0;
    double first[4];
    if (ReadGroup1(file, slowdown, thickness, first)) {
        Accept(thickness, Settings.LinkThickness, errors);
        Accept(slowdown, Settings.Slowdown, errors);
        Accept(first[0], Settings.ScaleMech, errors);
        Accept(first[1], Settings.ScaleVel, errors);
        Accept(first[2], Settings.ScaleAcc, errors);
        Accept(first[3], Settings.StretchCoef, errors);

        group = 2;
        double second[6];
        if (ReadGroup2(file, second)) {
            Accept(second[0], Settings.CrankPosX, errors);
            Accept(second[1], Settings.CrankPosY, errors);
            Accept(second[2], Settings.VelPoleX, errors);
            Accept(second[3], Settings.VelPoleY, errors);
            Accept(second[4], Settings.AccPoleX, errors);
            Accept(second[5], Settings.AccPoleY, errors);
            damaged = false;
        }
    }
    std::fclose(file);

    if (damaged) {
        if (showMessages > 0) ShowMessage("Файл Mekvin.sta испорчен. " + PrintInt(group));
        return 2;
    }
    if (showMessages > 0) ShowMessage(LoadReport(errors));
    return 0;
}
