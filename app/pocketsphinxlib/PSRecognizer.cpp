/*
 * Relays calls to the recognizer extension and turns its status reports into events for the app.
 * The public methods go through Call, while answers come back separately through the status
 * handler set in the constructor. Without an open context the wrapper stays inert, because Call
 * and the destructor both test for it.
 */
#include "app/pocketsphinxlib/PSRecognizer.h"

namespace app {

PSRecognizer::PSRecognizer() : context(rt::ExtensionContext::create(EXTENSION_PACKAGE_NAME, CLASS_NAME)) {
  if (!context) return;
  // The handler keeps a bare `this`, so the context must not report into a wrapper that has been
  // destroyed.
  context->on_status([this](const rt::StatusEvent& report) {
    PSRecognizerStatusEvent copy(report.code, report.level);
    dispatch(copy);
  });
}

PSRecognizer::~PSRecognizer() {
  if (context) context->dispose();
}

PSRecognizer::ListenerId PSRecognizer::add_status_listener(StatusListener listener) {
  return add_listener(PSRecognizerStatusEvent::STATUS, [listener = std::move(listener)](rt::Event& event) {
    if (auto* status = event.as<PSRecognizerStatusEvent>()) listener(*status);
  });
}

void PSRecognizer::init(const std::string& Dir, const std::string& AcousticModelFolderDir,
                        const std::string& dictFileDir, const std::string& FileNames,
                        const std::string& rawFileDir) {
  // The five strings travel by position, so their order here must match what the extension
  // expects.
  Call(EXTENSION_INIT_FUNC_NAME, {Dir, AcousticModelFolderDir, dictFileDir, FileNames, rawFileDir});
}

void PSRecognizer::Switch(const std::string& mode) {
  Call(EXTENSION_SWITCH_FUNC_NAME, {mode});
}

void PSRecognizer::listen() {
  Call(EXTENSION_LISTEN_FUNC_NAME);
}

void PSRecognizer::stopListen() {
  Call(EXTENSION_STOPLISTEN_FUNC_NAME);
}

void PSRecognizer::shutdown() {
  Call(EXTENSION_SHUTDOWN_FUNC_NAME);
}

void PSRecognizer::playPlayBackSound() {
  Call(EXTENSION_PLAYBACK_FUNC_NAME);
}

void PSRecognizer::stopPlayBackSound() {
  Call(EXTENSION_STOP_PLAYBACK_FUNC_NAME);
}

void PSRecognizer::Call(std::string_view name, const rt::ExtensionArguments& arguments) {
  if (context) context->call(name, arguments);
}

}  // namespace app
