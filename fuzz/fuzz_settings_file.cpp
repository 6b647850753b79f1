// Fuzz target: the settings file reader on whole files, and its number scanners against the C
// library's fscanf in the "C" locale, conversion by conversion in the order the reader uses.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/show_message.h"
#include "settings/c_number_io.h"
#include "settings/settings_file.h"
#include "state/settings_record.h"
#include "state/shared_state.h"

namespace {

std::vector<std::string> messages;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::vector<double> Fields(const TSettings& s) {
    return {double(s.Slowdown), double(s.LinkThickness),
            s.ScaleMech,        s.ScaleVel,
            s.ScaleAcc,         s.StretchCoef,
            s.CrankPosX,        s.CrankPosY,
            s.VelPoleX,         s.VelPoleY,
            s.AccPoleX,         s.AccPoleY};
}

// The whole load: a known result and one message, nothing stored that is not above zero, and
// what is saved afterwards reads back as the same record rounded to six significant digits.
void CheckLoad(const std::uint8_t* data, std::size_t size) {
    WriteScratchFile(DataDir + "Mekvin.sta", data, size);
    Settings = TSettings{};
    messages.clear();
    const int result = LoadSettingsFile(1);
    FUZZ_CHECK(result == 0 || result == 2, "result %d", result);
    FUZZ_CHECK(messages.size() == 1, "%zu messages", messages.size());
    if (result == 0)
        FUZZ_CHECK(StartsWith(messages[0], "Bведено из файла Mekvin.sta"), "%s",
                   messages[0].c_str());
    else
        FUZZ_CHECK(messages[0] == "Файл Mekvin.sta испорчен. 1" ||
                       messages[0] == "Файл Mekvin.sta испорчен. 2",
                   "%s", messages[0].c_str());
    const std::vector<double> loaded = Fields(Settings);
    for (double v : loaded) FUZZ_CHECK(v > 0.0 && !std::isnan(v), "stored %g", v);

    FUZZ_CHECK(SaveSettingsFile(0) == 0, "save failed");
    const TSettings before = Settings;
    Settings = TSettings{};
    messages.clear();
    FUZZ_CHECK(LoadSettingsFile(1) == 0, "saved file does not load");
    FUZZ_CHECK(messages.size() == 1 && messages[0] == "Bведено из файла Mekvin.sta", "%s",
               messages.empty() ? "" : messages[0].c_str());
    const std::vector<double> want = Fields(before), got = Fields(Settings);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const double rounded = i < 2 ? want[i] : std::strtod(PrintDouble(want[i]).c_str(), nullptr);
        FUZZ_CHECK(got[i] == rounded, "field %zu: saved %.17g, read back %.17g", i + 1, want[i],
                   got[i]);
    }
}

// glibc's fscanf converts "0x." with no hexadecimal digit as 0, where the C standard (and the
// reader) sees no number: the one difference allowed, as the reader's own choice.
bool HexPointWithoutDigits(const std::uint8_t* data, std::size_t size, long at) {
    std::size_t i = std::size_t(at);
    auto is = [&](std::size_t k, const char* set) {
        return k < size && data[k] != 0 && std::strchr(set, data[k]) != nullptr;
    };
    while (is(i, " \t\n\v\f\r")) ++i;
    if (is(i, "+-")) ++i;
    return is(i, "0") && is(i + 1, "xX") && is(i + 2, ".") && !is(i + 3, "0123456789abcdefABCDEF");
}

// Two ints and ten doubles, as the reader asks for them, on two streams of the same bytes:
// each conversion must succeed or fail as fscanf's, with the same value and stream position.
void CheckScanners(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    std::vector<std::uint8_t> copyA(data, data + size), copyB(data, data + size);
    std::FILE* ours = fmemopen(copyA.data(), size, "r");
    std::FILE* libc = fmemopen(copyB.data(), size, "r");
    FUZZ_CHECK(ours && libc, "fmemopen");
    for (int k = 0; k < 12; ++k) {
        bool ok, expected;
        const long at = std::ftell(ours);
        if (k < 2) {
            int mine = 0, theirs = 0;
            ok = ScanInt(ours, mine);
            expected = std::fscanf(libc, "%d", &theirs) == 1;
            FUZZ_CHECK(ok == expected, "conversion %d (%%d): ScanInt %d, fscanf %d", k, ok,
                       expected);
            if (ok) FUZZ_CHECK(mine == theirs, "conversion %d: %d against %d", k, mine, theirs);
        } else {
            double mine = 0, theirs = 0;
            ok = ScanDouble(ours, mine);
            expected = std::fscanf(libc, "%lg", &theirs) == 1;
            if (!ok && expected && HexPointWithoutDigits(data, size, at)) break;
            FUZZ_CHECK(ok == expected, "conversion %d (%%lg): ScanDouble %d, fscanf %d", k, ok,
                       expected);
            if (ok)
                FUZZ_CHECK(std::memcmp(&mine, &theirs, sizeof mine) == 0 ||
                               (std::isnan(mine) && std::isnan(theirs)),
                           "conversion %d: %.17g against %.17g", k, mine, theirs);
        }
        if (!ok) break;
        FUZZ_CHECK(std::ftell(ours) == std::ftell(libc), "conversion %d: at %ld against %ld", k,
                   std::ftell(ours), std::ftell(libc));
    }
    std::fclose(ours);
    std::fclose(libc);
}

}  // namespace

void ShowMessage(const std::string& text) {
    messages.push_back(text);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (DataDir.empty()) DataDir = ScratchFolder();
    CheckLoad(data, size);
    CheckScanners(data, size);
    return 0;
}
