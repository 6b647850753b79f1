// The recorder tests' fixture: a Qt application (for the readers' plugins) and a scratch folder
// of the test's own, scripts written there, and recordings of the running program with the
// course pictures the build renders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/vcl.h"
#include "record_session.h"

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        dir_ = std::filesystem::temp_directory_path() /
               ("mekvin-recording-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The script, with "@/" in it standing for the test's folder.
    std::string WriteScript(std::string text) {
        for (std::size_t at; (at = text.find("@/")) != std::string::npos;)
            text.replace(at, 2, dir_.string() + "/");
        const std::filesystem::path file = dir_ / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    // Records script into output in the test's folder (the build's pictures unless options
    // name others); the run must succeed.
    recorder::RecordResult Record(const std::string& script, const std::string& output,
                                  recorder::RecordOptions options = {}) {
        options.output = (dir_ / output).string();
        if (options.dataDir.empty()) options.dataDir = MEKVIN_TEST_PICTURES;
        std::ostringstream err;
        const recorder::RecordResult result = recorder::RecordScript(script, options, err);
        EXPECT_EQ(result.status, 0) << err.str();
        return result;
    }

    std::filesystem::path dir_;
};
