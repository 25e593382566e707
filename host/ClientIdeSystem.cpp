/*
 * Turns the Control overloads into one path to the host: a helper logs the command, stores any
 * callback in the ClientIdeMessage receiver, and ClientCell passes the name and text to the
 * current HostActivity. The callback is stored before the call, so even an answer that came during
 * the call would find it. Image and channel callbacks are appended to queues, while video, policy
 * and bundle callbacks overwrite the one held before. Callers get no result back; a command that
 * cannot be sent ends as a log line.
 */
#include "host/ClientIdeSystem.h"

#include "engine/Log.h"
#include "host/ClientIde.h"
#include "host/HostActivity.h"

namespace velmo {

namespace {

std::string Tested(const std::string& name, bool test) { return test ? "Test" + name : name; }

// Compares the name as sent, after any "Test" prefix was added, which is why both forms are
// listed.
bool IsVideo(const std::string& name) { return name == ClientIde::Video || name == ClientIde::TestVideo; }

void LogCell(const char* colour, const std::string& name, const std::string& parameter) {
  // A parameter may carry outside text (an ad's id, an alert made from host data): cut, size noted.
  Log::Info(std::string("<color=") + colour + "> ============== Cell: " + Log::Cut(name) +
            " , parame: " + Log::Cut(parameter) + " ============ </color>");
}

constexpr const char* kPlain = "#005aff";
constexpr const char* kChannel = "#fbff00";
constexpr const char* kImage = "#fbff11";

// The receiver that records the callback; logs when there is none (the command is then not sent).
ClientIdeMessage* Receiver(const std::string& name) {
  ClientIdeMessage* r = ClientIdeMessage::Instance;
  if (!r)
    Log::Error("ClientIdeSystem: no ClientIdeMessage receiver yet; \"" + Log::Cut(name) +
               "\" is not sent, its answer could reach no one");
  return r;
}

// The callback is stored only for the two video names. With any other name it is dropped, and the
// command goes out even when there is no receiver.
void SendVideo(const std::string& sent, const std::string& parameter, BoolCallback callback) {
  LogCell(kPlain, sent, parameter);
  if (IsVideo(sent)) {
    ClientIdeMessage* r = Receiver(sent);
    if (!r) return;
    r->Action = std::move(callback);  // none empties the holder
  }
  ClientIdeSystem::ClientCell(sent, parameter);
}

void SendImage(const std::string& name, const std::string& parameter, ImageCallback callback) {
  LogCell(kImage, name, parameter);
  ClientIdeMessage* r = Receiver(name);
  if (!r) return;
  // Pushed even when the callback is empty: answers are matched to requests by order alone, so a
  // skipped entry would hand this answer to the next caller.
  r->ActionIMG.push_back(std::move(callback));
  ClientIdeSystem::ClientCell(name, parameter);
}

void SendChannel(const std::string& name, const std::string& parameter, ChannelCallback callback) {
  LogCell(kChannel, name, parameter);
  ClientIdeMessage* r = Receiver(name);
  if (!r) return;
  r->ActionCh.push_back(std::move(callback));
  ClientIdeSystem::ClientCell(name, parameter);
}

}  // namespace

void ClientIdeSystem::Control(const std::string& name) { Control(name, std::string()); }

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
  LogCell(kPlain, name, parameter);
  ClientCell(name, parameter);
}

void ClientIdeSystem::Control(const std::string& name, int index) { Control(name, std::to_string(index)); }

// A name "X" with test true goes out as "TestX"; with false it is sent unchanged.
void ClientIdeSystem::ControlTest(const std::string& name, bool test) { Control(Tested(name, test), std::string()); }

void ClientIdeSystem::ControlTest(const std::string& name, const std::string& parameter, bool test) {
  Control(Tested(name, test), parameter);
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, BoolCallback callback) {
  SendVideo(name, parameter, std::move(callback));
}

// The prefix goes on first, so that SendVideo judges and logs the final name.
void ClientIdeSystem::ControlVideo(const std::string& name, const std::string& parameter, bool test,
                                   BoolCallback callback) {
  SendVideo(Tested(name, test), parameter, std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, StringCallback callback) {
  // The logged parameter is a fixed label meaning "privacy policy content"; the parameter really
  // sent is empty.
  Log::Info("<color=#fbff00> ============== Cell: " + Log::Cut(name) + " , parame: 隐私政策内容 ============ </color>");
  ClientIdeMessage* r = Receiver(name);
  if (!r) return;
  r->ActionString = std::move(callback);
  ClientCell(name, "");
}

void ClientIdeSystem::Control(const std::string& name, StringListCallback callback) {
  LogCell(kChannel, name, "");
  ClientIdeMessage* r = Receiver(name);
  if (!r) return;
  r->ActionAb = std::move(callback);
  ClientCell(name, "");
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ImageCallback callback) {
  SendImage(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, int parameter, ImageCallback callback) {
  SendImage(name, std::to_string(parameter), std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, ChannelCallback callback) {
  SendChannel(name, "", std::move(callback));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ChannelCallback callback) {
  SendChannel(name, parameter, std::move(callback));
}

// Can be called directly, but then nothing is logged for a successful send and no callback is
// stored. A false from the host's Call means it has no method of that name.
void ClientIdeSystem::ClientCell(const std::string& name, const std::string& parameter) {
  HostActivity* host = HostActivity::Current();
  if (!host) {
    Log::Warn("ClientCell: no host activity; \"" + Log::Cut(name) + "\" goes nowhere");
    return;
  }
  if (!host->Call(name, parameter))
    Log::Error("ClientCell: the host activity has no method \"" + Log::Cut(name) + "\"");
}

}  // namespace velmo
