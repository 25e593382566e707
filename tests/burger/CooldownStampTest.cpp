// The championship cooldown's stored stamp when it is not a date and time: the cooldown counts as run
// out, and the line that says so stays short however long the stored text is.
#include <string>

#include "engine/Runtime.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

using CooldownStamp = MenuTest;

TEST_F(CooldownStamp, ADamagedStampCountsAsRunOutAndItsLogLinesStayShort) {
  for (const std::string& stamp : {std::string("yesterday"), std::string(300000, '9')}) {
    SCOPED_TRACE(stamp.substr(0, 12));
    h().store().SetFloat("ChefTimer", 7200);
    h().store().SetString("VremeQuit", stamp);
    h().TakeLog();
    Runtime::Get().Quit();
    Runtime::Get().Reset();
    ResetAll();
    h().SetClock("2024-03-15 10:00:00");
    LoadMenu();
    EXPECT_EQ(Timer::counterTime, 0);
    int said = 0;
    for (const std::string& line : h().TakeLog()) {
      EXPECT_LT(line.size(), 1024u) << line.substr(0, 80);
      said += line.find("counts as run out") != std::string::npos;
    }
    EXPECT_GE(said, 1);
  }
}

}  // namespace
}  // namespace velmo::burgertest
