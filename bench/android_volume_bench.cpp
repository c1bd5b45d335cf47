// Reading the host's music volume on Android: through the facade and the back-end, against a
// bare JNI static call of the same Java method in the same run.

#include <benchmark/benchmark.h>

#include "engine/java/java_class.h"
#include "engine/java/java_vm.h"
#include "engine/world.h"
#include "publisher/orvana.h"
#include "publisher/platform.h"

namespace {

using namespace tide;

// One JVM and one Android world for the whole run, the host quiet (no call records).
engine::World& AndroidWorld() {
  static engine::World* world = [] {
    engine::JavaVm::Create();
    auto* w =
        new engine::World(engine::WorldOptions{.consoleLog = false, .platform = engine::RunningPlatform::Android});
    engine::JavaClass host("orvana.sdk.OrvanaHost");
    host.GetStaticMethod<void()>("reset")();
    host.GetStaticMethod<void(bool)>("setRecording")(false);
    Orvana::Bind(*w);
    Orvana::instance();
    return w;
  }();
  return *world;
}

void BM_FacadeGameMusicVolume(benchmark::State& state) {
  AndroidWorld();
  for (auto _ : state) benchmark::DoNotOptimize(Orvana::GameMusicVolume());
}
BENCHMARK(BM_FacadeGameMusicVolume);

// What any correct JNI call has to do: the call and the check for a pending exception.
void BM_BareJniStaticFloatCall(benchmark::State& state) {
  AndroidWorld();
  JNIEnv* env = engine::JavaEnv();
  jclass cls = env->FindClass("orvana/sdk/Orvana");
  jmethodID getMusicVolume = env->GetStaticMethodID(cls, "getMusicVolume", "()F");
  for (auto _ : state) {
    jfloat v = env->CallStaticFloatMethodA(cls, getMusicVolume, nullptr);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      state.SkipWithError("getMusicVolume threw");
      break;
    }
    benchmark::DoNotOptimize(v);
  }
  env->DeleteLocalRef(cls);
}
BENCHMARK(BM_BareJniStaticFloatCall);

// The back-end's static call alone, without the facade's holder check.
void BM_BackEndGameMusicVolume(benchmark::State& state) {
  AndroidWorld();
  Platform& platform = Orvana::instance();
  for (auto _ : state) benchmark::DoNotOptimize(platform.GameMusicVolume());
}
BENCHMARK(BM_BackEndGameMusicVolume);

}  // namespace
