// The test program's main: one JVM for every test, started with -Xcheck:jni. Whatever the JVM
// prints (its JNI warnings among them) is collected, and a test that leaves any fails.

#include <gtest/gtest.h>

#include <cstdio>

#include "android_jvm/android_fixture.h"
#include "engine/java/java_vm.h"

namespace tide::testing {

namespace {
std::mutex g_outputMutex;
std::string g_output;
}  // namespace

std::string TakeJvmOutput() {
  std::lock_guard lock(g_outputMutex);
  return std::exchange(g_output, {});
}

namespace {
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::JavaVmOptions options;
    options.options = {"-Xcheck:jni", "-Xmx256m"};
    options.output = [](std::string_view text) {
      // Echoed too: a fatal error of the JVM must be seen even when no test gets to report it.
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::lock_guard lock(g_outputMutex);
      g_output += text;
    };
    engine::JavaVm::Create(options);
  }
  void TearDown() override { EXPECT_EQ(TakeJvmOutput(), ""); }
};
}  // namespace

}  // namespace tide::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new tide::testing::JvmEnvironment);
  return RUN_ALL_TESTS();
}
