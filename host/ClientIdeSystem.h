// The bridge's sending half: every command to the host goes through one of the thirteen Control
// overloads, which log the command, record the caller's callback in the receiver, then call the host.
// - "test" puts "Test" before the name; an int is sent as its decimal text.
// - A command that records a callback needs the receiver (ClientIdeMessage::Instance): without one
//   it logs and is not sent, since its answer could reach no one.
// - Main thread only.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "host/ClientIdeMessage.h"

namespace velmo {

class ClientIdeSystem {
 public:
  static void Control(const std::string& name);
  static void Control(const std::string& name, const std::string& parameter);
  static void Control(const std::string& name, int index);
  // The test flag takes a real bool only, so a text literal or a lambda never lands here.
  template <std::same_as<bool> B>
  static void Control(const std::string& name, B test) {
    ControlTest(name, test);
  }
  template <std::same_as<bool> B>
  static void Control(const std::string& name, const std::string& parameter, B test) {
    ControlTest(name, parameter, test);
  }
  static void Control(const std::string& name, const std::string& parameter, BoolCallback callback);
  template <std::same_as<bool> B>
  static void Control(const std::string& name, const std::string& parameter, B test, BoolCallback callback) {
    ControlVideo(name, parameter, test, std::move(callback));
  }
  static void Control(const std::string& name, StringCallback callback);
  static void Control(const std::string& name, StringListCallback callback);
  static void Control(const std::string& name, const std::string& parameter, ImageCallback callback);
  static void Control(const std::string& name, int parameter, ImageCallback callback);
  static void Control(const std::string& name, ChannelCallback callback);
  static void Control(const std::string& name, const std::string& parameter, ChannelCallback callback);
  // Calls the current host activity's method `name` with `parameter`.
  static void ClientCell(const std::string& name, const std::string& parameter);

 private:
  static void ControlTest(const std::string& name, bool test);
  static void ControlTest(const std::string& name, const std::string& parameter, bool test);
  static void ControlVideo(const std::string& name, const std::string& parameter, bool test, BoolCallback callback);
};

}  // namespace velmo
