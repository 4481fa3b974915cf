// The game's plain statics belong to one run: scene loads keep them, a new engine (the next run,
// or the next test) starts them at their first values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/GameManager.h"
#include "flow/raminfo.h"
#include "level/HandObj.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

struct RunStatic {
  const char* name;
  std::function<void()> change;       // as a run would leave it
  std::function<bool()> atFirstValue;
};

const RunStatic kRunStatics[] = {
    {"PressHint", [] { HandObj::IndiBool = true; }, [] { return !HandObj::IndiBool; }},
    {"ServedCustomer", [] { GameManager::Instance().CustNmbr = 9; }, [] { return GameManager::Instance().CustNmbr == 0; }},
    {"MemoryClass",
     [] {
       raminfo::CheckRamStatus(500);  // the second network only
       raminfo::InfoRam = "500";
     },
     [] { return raminfo::ADs_Init && !raminfo::onlyAdmob && raminfo::InfoRam.empty(); }},
    {"AdNetworkId", [] { AssignAdIds_Tq::_lovinid = "id"; }, [] { return AssignAdIds_Tq::_lovinid.empty(); }},
    {"PromoChecked", [] { SelfCrossPromotionHandler::_updatesChecked = true; },
     [] { return !SelfCrossPromotionHandler::_updatesChecked; }},
    {"PromoUrl", [] { SelfCrossPromotionHandler::urlOverride = "http://127.0.0.1:9/a.json"; },
     [] { return SelfCrossPromotionHandler::urlOverride.empty(); }},
};

class RunStaticsTest : public ::testing::TestWithParam<RunStatic> {};

TEST_P(RunStaticsTest, SurvivesSceneLoadsAndStartsAfreshWithANewEngine) {
  {
    PlaySession play;
    play.StartLevel(1);
    GetParam().change();
    play.Reload();
    EXPECT_FALSE(GetParam().atFirstValue()) << "a scene load kept it";
  }
  PlaySession next;
  EXPECT_TRUE(GetParam().atFirstValue());
}

INSTANTIATE_TEST_SUITE_P(Game, RunStaticsTest, ::testing::ValuesIn(kRunStatics),
                         [](const ::testing::TestParamInfo<RunStatic>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fp::test
