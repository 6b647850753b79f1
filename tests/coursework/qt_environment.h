// A QGuiApplication for the whole test program, so that fonts and paint devices work.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace coursework_test {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "coursework_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
    }

private:
    QGuiApplication* app_ = nullptr;
};

}  // namespace coursework_test
