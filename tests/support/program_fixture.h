// A fixture that runs the whole program under the headless driver in a fresh working folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "platform/headless_driver.h"
#include "state/shared_state.h"

// The captions of the main menu bar's seven items, as the main menu mode shows them.
inline std::vector<String> MainMenuBar() {
    std::vector<String> bar;
    for (TMenuItem* item :
         {FrmTMM_Main->Files, FrmTMM_Main->Struct, FrmTMM_Main->SelectLink, FrmTMM_Main->TaskSet,
          FrmTMM_Main->MetodKinLink, FrmTMM_Main->About, FrmTMM_Main->Exit_m})
        bar.push_back(item->Caption);
    return bar;
}

// Gives a test an empty folder as working directory and resets the process-wide application,
// driver and program state around it. File helpers work below dir_, which starts at root_ and can
// move. Choose the folder and prepare files before RunProgram, then read the results.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        oldCwd_ = fs::current_path();
        // The process id separates parallel runs and the counter separates tests within one, as in
        // 4321-0, then 4321-1.
        root_ = fs::temp_directory_path() /
                ("mekvin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        dir_ = root_;
        fs::current_path(dir_);
        Application->Reset();
        driver().Reset();
        ResetProgramState();
    }
    void TearDown() override {
        // Leave the folder before deleting it, or the next SetUp could not read its current path.
        std::filesystem::current_path(oldCwd_);
        std::filesystem::remove_all(root_);
        Application->Reset();
        ResetProgramState();
    }

    // Starts the program in another folder below the test's root.
    void UseWorkingFolder(const std::filesystem::path& relative) {
        // Pass a relative path: an absolute one would replace root_ and escape the cleanup.
        dir_ = root_ / relative;
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    std::filesystem::path DataFolder() const { return dir_ / "MekvinFiles"; }
    void MakeDataFolder() { std::filesystem::create_directories(DataFolder()); }
    std::string ReadDataFile(const std::string& name) const {
        std::ifstream in(DataFolder() / name, std::ios::binary);
        // A missing file also reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Needs the data folder to exist; a failed open goes unreported.
    void WriteDataFile(const std::string& name, const std::string& content) const {
        std::ofstream(DataFolder() / name, std::ios::binary) << content;
    }
    // Runs the program until the script is used up.
    void RunProgram() {
        MekvinMain();
        // front() is evaluated only on failure, when the list has an entry.
        EXPECT_TRUE(driver().Errors().empty()) << driver().Errors().front();
    }
    static headless::Driver& driver() { return headless::Driver::Instance(); }
    std::filesystem::path dir_;

private:
    std::filesystem::path root_;
    std::filesystem::path oldCwd_;
    static inline int counter_ = 0;
};
