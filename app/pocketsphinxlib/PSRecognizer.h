#pragma once
// The app's thin wrapper of the speech recognizer extension: it opens a context of "PSRecognizer" of
// "com.brisklark.pocketsphinxlib", forwards the seven calls to it and dispatches every status report of
// the context again, unchanged, under "status". Calls return nothing; every answer is a report.
//
// Each wrapper holds its own context. Dropping the wrapper disposes of the context, so the recognizer
// lets go of its decoder and the microphone even when it was never shut down.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/pocketsphinxlib/PSRecognizerStatusEvent.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/ext/extension_context.h"

namespace app {

class PSRecognizer : public rt::EventDispatcher {
 public:
  static constexpr std::string_view EXTENSION_PACKAGE_NAME = "com.brisklark.pocketsphinxlib";
  static constexpr std::string_view CLASS_NAME = "PSRecognizer";
  static constexpr std::string_view EXTENSION_INIT_FUNC_NAME = "PSRecInit";
  static constexpr std::string_view EXTENSION_SWITCH_FUNC_NAME = "PSRecSwitch";
  static constexpr std::string_view EXTENSION_LISTEN_FUNC_NAME = "PSRecListen";
  static constexpr std::string_view EXTENSION_STOPLISTEN_FUNC_NAME = "PSRecStopListen";
  static constexpr std::string_view EXTENSION_SHUTDOWN_FUNC_NAME = "PSRecShutdown";
  static constexpr std::string_view EXTENSION_PLAYBACK_FUNC_NAME = "PSRecPlayBack";
  static constexpr std::string_view EXTENSION_STOP_PLAYBACK_FUNC_NAME = "PSRecStopPlayBack";

  static constexpr std::string_view INITIALIZED = "INITIALIZED";
  static constexpr std::string_view LISTENING_STARTED = "LISTENING_STARTED";
  static constexpr std::string_view LISTENING_STOPPED = "LISTENING_STOPPED";
  static constexpr std::string_view ON_PARTIAL_RESULT = "ON_PARTIAL_RESULT";
  static constexpr std::string_view ON_RESULT = "ON_RESULT";
  static constexpr std::string_view NOT_RECOGNIZED = "NOT_RECOGNIZED";
  static constexpr std::string_view TIME_OUT = "TIME_OUT";
  static constexpr std::string_view ERROR = "ERROR";
  static constexpr std::string_view ON_DESTROY = "ON_DESTROY";

  using StatusListener = std::function<void(const PSRecognizerStatusEvent& event)>;

  PSRecognizer();
  ~PSRecognizer() override;

  // False when the extension could not be opened: the calls then do nothing and nothing is reported.
  bool isOpened() const { return context != nullptr; }

  // The same as add_listener("status", ...), with the event as a `PSRecognizerStatusEvent`.
  ListenerId add_status_listener(StatusListener listener);

  void init(const std::string& Dir, const std::string& AcousticModelFolderDir, const std::string& dictFileDir,
            const std::string& FileNames, const std::string& rawFileDir);
  void Switch(const std::string& mode);
  void listen();
  void stopListen();
  void shutdown();
  void playPlayBackSound();
  void stopPlayBackSound();

 private:
  void Call(std::string_view name, const rt::ExtensionArguments& arguments = {});

  std::shared_ptr<rt::ExtensionContext> context;
};

}  // namespace app
