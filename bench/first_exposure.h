// The start-up measurement of the real-window benchmarks: notes the first exposure of a
// top-level window, prints "WHAT: N ms" since the launch (MEKVIN_LAUNCHED_NS, the launcher's
// realtime clock in nanoseconds) and calls the ending given.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <utility>

class FirstExposure : public QObject {
public:
    FirstExposure(const char* what, std::function<void()> end)
        : what_(what), end_(std::move(end)) {}
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(object);
        if (!done_ && event->type() == QEvent::Expose && window && window->isExposed()) {
            done_ = true;
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            const char* launched = std::getenv("MEKVIN_LAUNCHED_NS");
            const double ms =
                launched
                    ? (double(now.tv_sec) * 1e9 + now.tv_nsec - std::strtod(launched, nullptr)) /
                          1e6
                    : -1;
            std::printf("%s: %.1f ms\n", what_, ms);
            std::fflush(stdout);
            end_();
        }
        return false;
    }

private:
    const char* what_;
    std::function<void()> end_;
    bool done_ = false;
};
