#include "hub/StartPanel.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "host/AdShow.h"

namespace velmo {

void StartPanel::Describe(ClassBuilder<StartPanel>&) {}

void StartPanel::Start() {
  AdShow::AdLoad();
  StartCoroutine(Run(), "StartPanel");
}

Task StartPanel::Run() {
  co_await WaitForSecondsRealtime{kWait};
  SceneManager::Get().LoadScene("Main");  // a build without "Main" logs and stays here
  AdShow::AdLoadEnd();
}

}  // namespace velmo
