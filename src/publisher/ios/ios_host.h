#pragma once

// The meeting point with the iOS app, in C so that an Objective-C or Swift app can use it.
//
// Requests from the game go to functions the app installs; a function left NULL falls back to a
// default that logs (and, for an ad, ends it at once). Answers from the app are messages by
// name to objects of the game, such as "AdComplete" or "SetVolume" to "OrvanaSDK".

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TideIOSHost {
  void* context;  // handed back to every function
  // Show an interstitial for `tag` (valid only during the call). When it is over, send
  // "AdComplete" to "OrvanaSDK". Answer every call with exactly one AdComplete, in order.
  void (*showAd)(void* context, const char* tag);
} TideIOSHost;

// Installs the app's functions (copied). NULL puts the defaults back.
void TideIOSSetHost(const TideIOSHost* host);

// Sends `message` to the game object called `objectName`, with `argument` (NULL: none). Safe
// from any thread: the message waits for the next frame and is delivered on the main thread.
void TideIOSSendMessage(const char* objectName, const char* message, const char* argument);

#ifdef __cplusplus
}

#include <string>

namespace tide::engine {
class World;
}

namespace tide::ios {

// Asks the app for an ad (the installed showAd, or the default, which logs to `world`).
void ShowAd(engine::World& world, const std::string& tag);
// Delivers the messages the app has sent since the last call, in order. Main thread.
void DeliverMessages(engine::World& world);
// Drops the app's functions and any undelivered message (a fresh start, for tests).
void ResetHost();

}  // namespace tide::ios
#endif
