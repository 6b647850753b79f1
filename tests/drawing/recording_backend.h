// A backend for the animation tests: it records pumps, tick reads and waits on a virtual clock.
#pragma once

// A check can run at each pump; a wait advances the clock at once.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"

namespace drawing_test {

struct BackendEvent {
    enum Kind { Pump, Ticks, Sleep };
    Kind kind;
    std::uint32_t start = 0;     // Ticks: the value read; Sleep: the start passed
    std::uint32_t interval = 0;  // Sleep: the interval passed
    bool operator==(const BackendEvent&) const = default;
};

class RecordingBackend : public Backend {
public:
    static RecordingBackend& Instance();
    void Reset() {
        events.clear();
        clock = 0;
        onPump = nullptr;
    }

    std::vector<BackendEvent> events;
    std::uint32_t clock = 0;
    std::function<void()> onPump;  // runs at every pump, after it is recorded

    void ProcessEvents() override {
        events.push_back({BackendEvent::Pump});
        if (onPump) onPump();
    }
    void WaitAndProcessEvents() override { ProcessEvents(); }
    std::uint32_t Ticks() override {
        events.push_back({BackendEvent::Ticks, clock});
        return clock;
    }
    void SleepTicks(std::uint32_t start, std::uint32_t interval) override {
        events.push_back({BackendEvent::Sleep, start, interval});
        if (std::uint32_t(clock - start) <= interval) clock = start + interval + 1;
    }
    void FormShown(TForm*, bool) override {}
    void FormHidden(TForm*) override {}
    void MessageBox(const String&) override {}
    TModalResult ConfirmBox(const String&) override { return mrCancel; }
    bool SaveDialog(TSavePictureDialog&) override { return false; }
    void Shutdown() override {}
};

}  // namespace drawing_test
