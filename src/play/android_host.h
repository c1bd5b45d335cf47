#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/java_class.h"

namespace tide::play {

// The Java host stand-in's controls (orvana.sdk.OrvanaHost), through the engine's bridge: how
// a session plays the Android host's side, and how tests look at what the host was asked.
// Needs the JVM running and the host's jar on its class path.
struct AndroidHostControls {
  engine::JavaClass cls{"orvana.sdk.OrvanaHost"};
  // Back to the host's start: no calls kept, no ad pending, default answers.
  engine::StaticMethod<void()> reset = cls.GetStaticMethod<void()>("reset");
  engine::StaticMethod<std::vector<std::string>()> calls = cls.GetStaticMethod<std::vector<std::string>()>("calls");
  engine::StaticMethod<void()> clearCalls = cls.GetStaticMethod<void()>("clearCalls");
  engine::StaticMethod<void(bool)> setRecording = cls.GetStaticMethod<void(bool)>("setRecording");
  engine::StaticMethod<std::vector<std::string>()> hostErrors =
      cls.GetStaticMethod<std::vector<std::string>()>("hostErrors");
  engine::StaticMethod<void(bool)> setCheatMode = cls.GetStaticMethod<void(bool)>("setCheatMode");
  engine::StaticMethod<void(bool)> setScreenshotMode = cls.GetStaticMethod<void(bool)>("setScreenshotMode");
  engine::StaticMethod<void(bool)> setReviewRelevant = cls.GetStaticMethod<void(bool)>("setReviewRelevant");
  engine::StaticMethod<int32_t()> iconSize = cls.GetStaticMethod<int32_t()>("iconSize");
  engine::StaticMethod<void(std::string, std::string)> setExperiment =
      cls.GetStaticMethod<void(std::string, std::string)>("setExperiment");
  engine::StaticMethod<void(std::string, std::string)> failNext =
      cls.GetStaticMethod<void(std::string, std::string)>("failNext");
  // -1: ads end only when completeAd says so, never on the host's own clock.
  engine::StaticMethod<void(int64_t)> setAdDelayMillis = cls.GetStaticMethod<void(int64_t)>("setAdDelayMillis");
  engine::StaticMethod<int32_t()> pendingAds = cls.GetStaticMethod<int32_t()>("pendingAds");
  // Ends the oldest pending ad on a host thread, calling its completion that many times.
  engine::StaticMethod<bool(int32_t)> completeAd = cls.GetStaticMethod<bool(int32_t)>("completeAd");
  engine::StaticMethod<int32_t(int32_t)> completeAdsOnThreads =
      cls.GetStaticMethod<int32_t(int32_t)>("completeAdsOnThreads");
  engine::StaticMethod<void(float, float)> changeVolumes = cls.GetStaticMethod<void(float, float)>("changeVolumes");
  engine::StaticMethod<void()> announceVolumes = cls.GetStaticMethod<void()>("announceVolumes");
  // Waits until no host task is scheduled or running; false when that takes longer than asked.
  engine::StaticMethod<bool(int64_t)> awaitIdle = cls.GetStaticMethod<bool(int64_t)>("awaitIdle");
};

}  // namespace tide::play
