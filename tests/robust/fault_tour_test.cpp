// Fault tour: every picture of the data folder missing, cut to half and replaced by text while
// the topic or lesson that uses it runs. (A data folder that cannot be written is in
// blocked_data_folder_test.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "app/main_window.h"
#include "app/mechanism_selection.h"
#include "robust/data_folder.h"
#include "state/settings_record.h"
#include "state/shared_state.h"
#include "support/bmp_files.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// How the student reaches a picture: the mechanism type chosen, the main-menu item, and the
// step commands from the topic's first picture to this one. A page-viewer topic shows its
// picture in the viewer, which the student closes afterwards.
struct Route {
    std::string picture;
    int mechType;
    const char* item;
    std::vector<const char*> steps;
    bool viewer = false;
};

std::vector<Route> Routes() {
    std::vector<Route> r = {
        {"Mech4type.bmp", 1, "SelectLink", {}},
        {"StrDefinitions.bmp", 1, "StrDefinity", {}, true},
        {"StrDegrFrNumbe.bmp", 1, "N1", {}, true},
        {"PassSv1.bmp", 1, "PassSvCG", {}, true},
        {"PassSv2.bmp", 1, "PassSvMS", {}, true},
        {"EnterMechs.bmp", 1, "EntrMechs", {}, true},
        {"StrGrAssur.bmp", 1, "SructGr", {}, true},
        {"SummVect.bmp", 1, "SummVect", {}, true},
        {"PlanV4h.bmp", 1, "PlanV", {}, true},
        {"PlanV_ShPl.bmp", 2, "PlanV", {}, true},
        {"PlanV_Kulis1.bmp", 4, "PlanV", {}, true},
        {"PlanV_2Pl1.bmp", 5, "PlanV", {}, true},
        {"PlanWVc4h.bmp", 1, "PlanWVc", {}, true},
        {"PlanWVc_ShPl.bmp", 2, "PlanWVc", {}, true},
        {"PlanA_Kulis1.bmp", 3, "PlanWVc", {}, true},
        {"PlanA_2Pl1.bmp", 5, "PlanWVc", {}, true},
        {"AnimPlanV4h.bmp", 1, "AnimePlanV", {}},
        {"AnimPlanV4h_.bmp", 1, "AnimePlanV", {"mNext"}},
        {"AnimPlanV_ShPl.bmp", 2, "AnimePlanV", {}},
        {"AnimPlanV_ShPl_.bmp", 2, "AnimePlanV", {"mNext"}},
        {"AnimPlanW4h.bmp", 1, "AnimePlanW", {}},
        {"AnimPlanW_4h.bmp", 1, "AnimePlanW", {"mNext"}},
        {"AnimPlanW_ShPl.bmp", 2, "AnimePlanW", {}},
        {"AnimPlanW_ShPl_.bmp", 2, "AnimePlanW", {"mNext"}},
        {"StrAnalys.bmp", 1, "SructAnalT", {}},
        {"StrAnalys_.bmp", 1, "SructAnalT", {"mNext"}},
        {"StrAnn.bmp", 1, "SructAnalA", {}},
        {"StrSynt.bmp", 1, "SructSynt", {}},
        {"StrSynt1.bmp", 1, "SructSynt", {"mNext"}},
        {"PereFunc1.bmp", 1, "PeredatFunc", {}},
        {"PereFunc2.bmp", 1, "PeredatFunc", {"mpNext"}},
    };
    const char* types[] = {"", "PZ_4h", "PZ_ShPl", "PZ_Kulis1", "PZ_Kulis2", "PZ_2Pl1"};
    const char* plans[] = {
        "", "PlanMech4h", "PlanMechShPl", "PlanMechKulis1", "PlanMechKulis2", "PlanMech2Pl1"};
    for (int t = 1; t <= 5; ++t) {
        r.push_back({std::string(types[t]) + ".bmp", t, "TaskSet", {}, true});
        r.push_back({std::string(plans[t]) + ".bmp", t, "PlanM", {}, true});
    }
    // Pages of the multi-page topics: Next leaves the first page, Continue the later ones.
    auto pages = [&](int type, const char* item, std::vector<std::string> files) {
        std::vector<const char*> steps;
        for (std::size_t k = 0; k < files.size(); ++k) {
            if (k > 0) steps.push_back(k == 1 ? "mNext" : "mpNext");
            r.push_back({files[k], type, item, steps});
        }
    };
    pages(1, "VectContMethod",
          {"VectCont4h1.bmp", "VectCont4h2.bmp", "VectCont4h3.bmp", "VectCont4h4.bmp",
           "VectCont4h5.bmp"});
    pages(2, "VectContMethod",
          {"VectContShPl1.bmp", "VectContShPl2.bmp", "VectContShPl3.bmp", "VectContShPl4.bmp",
           "VectContShPl5.bmp"});
    pages(3, "VectContMethod",
          {"VectContKulis1.bmp", "VectContKulis1_2.bmp", "VectContKulis1_3.bmp"});
    pages(4, "VectContMethod",
          {"VectContKulis2.bmp", "VectContKulis2_2.bmp", "VectContKulis2_3.bmp"});
    pages(5, "VectContMethod", {"VectCont_2P.bmp", "VectCont_2P_2.bmp", "VectCont_2P_3.bmp"});
    pages(1, "PreCoMethod", {"PreCoord1.bmp", "PreCoord2.bmp", "PreCoord3.bmp", "PreCoord4.bmp"});
    pages(1, "OrderKinemLink",
          {"WorkOrder1.bmp", "WorkOrder2.bmp", "WorkOrder3.bmp", "WorkOrder4.bmp"});
    return r;
}

enum class Fault { Missing, CutToHalf, Text };

struct Case {
    Route route;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
    const char* faults[] = {"missing", "cut to half", "replaced by text"};
    *os << c.route.picture << " " << faults[int(c.fault)] << ", reached by " << c.route.item;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Route& r : Routes())
        for (Fault f : {Fault::Missing, Fault::CutToHalf, Fault::Text}) cases.push_back({r, f});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.route.picture;
    name = name.substr(0, name.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const char* faults[] = {"Missing", "CutToHalf", "Text"};
    return name + "_" + faults[int(info.param.fault)];
}

class PictureFaultTest : public ProgramTest, public ::testing::WithParamInterface<Case> {
protected:
    // Every picture is there and good, except the one this case damages.
    void Damage(const std::string& picture, Fault fault) {
        const fs::path path = DataFolder() / picture;
        const std::string good = robust::ReadWholeFile(path);
        fs::remove(path);  // a link into the shared pictures: never written through
        if (fault == Fault::CutToHalf) WriteDataFile(picture, good.substr(0, good.size() / 2));
        if (fault == Fault::Text) WriteDataFile(picture, "Это не рисунок, а текст.\n");
    }
};

TEST_P(PictureFaultTest, IsReportedAndTheMainMenuComesBack) {
    const Case& c = GetParam();
    robust::FillDataFolder(DataFolder());
    Damage(c.route.picture, c.fault);

    std::vector<String> barAfterFault;
    bool wentOn = false;
    const int type = c.route.mechType;
    driver().Do([type] { MechType = type; });
    driver().ChooseMenu(c.route.item);
    for (const char* step : c.route.steps) driver().ChooseMenu(step);
    if (c.route.viewer) driver().PressButton("ButExit");
    driver().Do([&] { barAfterFault = driver().VisibleMenuBar(); });
    // The program goes on: another command, and then the end of the script closes it.
    driver().ChooseMenu("ClearSreenMain");
    driver().Do([&] {
        wentOn = !FrmTMM_Main->ImgMain->Visible && !FrmTMM_Main->ImgWork->Visible &&
                 !FrmTMM_Main->ImgTurn->Visible;
    });
    RunProgram();

    const String path = DataDir + c.route.picture;
    const String expected = c.fault == Fault::Missing
                                ? "Файл\n" + path + "\nне найден."
                                : "Не могу прочитать рисунок из файла\n" + path;
    EXPECT_EQ(driver().Messages(), std::vector<String>{expected});
    EXPECT_EQ(barAfterFault, MainMenuBar());
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(driver().Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureFaultTest, ::testing::ValuesIn(Cases()), CaseName);

// The tour covers the data folder: every picture of the manifest has exactly one route.
TEST(FaultTourRoutes, CoverEveryPictureOfTheManifestOnce) {
    std::map<std::string, int> routes;
    for (const Route& r : Routes()) ++routes[r.picture];
    std::set<std::string> listed;
    for (const ManifestPicture& p : robust::ReadManifest()) {
        listed.insert(p.name);
        EXPECT_EQ(routes[p.name], 1) << p.name;
    }
    EXPECT_EQ(listed.size(), 68u);
    for (const auto& [picture, count] : routes) EXPECT_TRUE(listed.count(picture)) << picture;
}

}  // namespace
