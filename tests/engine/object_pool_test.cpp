#include "engine/object_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/small_list.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

class Counter : public Component {
 public:
  long ticks = 0;

 protected:
  void OnFrame() override { ++ticks; }
};

// A class whose component part is not its first base: its slot starts before the component.
struct Ledger {
  virtual ~Ledger() = default;
  std::array<long, 3> entries{};
};
class Booked : public Ledger, public Component {
 public:
  explicit Booked(int& freed) : freed_(freed) {}
  ~Booked() override { ++freed_; }

 private:
  int& freed_;
};

class Huge : public Component {
 public:
  std::array<char, 2 * ObjectPool::kLargest> bytes{};
};

class Refuses : public Component {
 public:
  Refuses() { throw std::runtime_error("no"); }
};

auto Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

class ObjectPoolTest : public ::testing::Test {
 protected:
  World world{WorldOptions{.consoleLog = false}};
  ObjectPool& pool = world.objectPool();
};

// What the pool is for: a frame pass over components of one class reads memory in order.
TEST_F(ObjectPoolTest, ComponentsOfAClassMadeInARowLieSideBySide) {
  std::vector<Counter*> made;
  for (int i = 0; i < 50; ++i) made.push_back(&world.CreateObject("o").Add<Counter>());
  const std::uintptr_t slot = Address(made[1]) - Address(made[0]);
  EXPECT_EQ(slot % ObjectPool::kGrain, 0u);
  EXPECT_GE(slot, sizeof(Counter));
  EXPECT_LT(slot, sizeof(Counter) + ObjectPool::kGrain);
  for (size_t i = 1; i < made.size(); ++i) EXPECT_EQ(Address(made[i]) - Address(made[i - 1]), slot) << i;
}

// A class aligned to a cache line is still made in the pool, on line starts, as scene objects
// are: each of its lines then always holds the same fields.
TEST_F(ObjectPoolTest, ClassesAlignedToALineGetSlotsOnLineStarts) {
  struct alignas(64) Lined : Component {
    int value = 0;
  };
  const size_t before = pool.slotsInUse();
  std::vector<Lined*> made;
  for (int i = 0; i < 70; ++i) made.push_back(&world.CreateObject("o").Add<Lined>());  // past a chunk's first line
  EXPECT_EQ(pool.slotsInUse(), before + 140);  // the objects and their components, none on the heap
  for (Lined* lined : made) {
    EXPECT_EQ(Address(lined) % 64, 0u);
    EXPECT_EQ(Address(&lined->sceneObject()) % 64, 0u);
  }
}

// Scene objects have chunks of their own: components of a class the size of a scene object,
// each added to an object just made, still lie side by side.
TEST_F(ObjectPoolTest, ComponentsTheSizeOfASceneObjectAreNotLaidOutBetweenObjects) {
  struct alignas(64) Large : Component {
    char payload[sizeof(SceneObject) - sizeof(Component)] = {};
  };
  static_assert(sizeof(Large) == sizeof(SceneObject));
  std::vector<Large*> made;
  for (int i = 0; i < 20; ++i) made.push_back(&world.CreateObject("o").Add<Large>());
  for (size_t i = 1; i < made.size(); ++i) EXPECT_EQ(Address(made[i]) - Address(made[i - 1]), sizeof(Large)) << i;
}

// The engine's part of a component is small enough that a class's own first field shares the
// cache line of the vtable pointer, the one line a frame pass reads.
TEST_F(ObjectPoolTest, AComponentClassFieldSharesTheLineOfTheVtablePointer) {
  Counter& counter = world.CreateObject("o").Add<Counter>();
  EXPECT_LT(Address(&counter.ticks) + sizeof(long) - Address(&counter), 64u);
  EXPECT_EQ(Address(&counter) % 64, 0u);  // slots of 64 bytes start on a line
}

TEST_F(ObjectPoolTest, FreedSlotsAreMadeAgainAndNoneOutliveTheirScene) {
  const size_t before = pool.slotsInUse();
  Scene& scene = world.CreateScene("Level");
  Counter* first = nullptr;
  for (int i = 0; i < 100; ++i) {
    auto& o = scene.CreateObject("o");
    Counter& c = o.Add<Counter>();
    if (!first) first = &c;
    o.CreateChild("child").Add<Counter>();
  }
  EXPECT_EQ(pool.slotsInUse(), before + 400);
  world.CloseScene(scene);
  world.Step(0.02f);
  EXPECT_EQ(pool.slotsInUse(), before);
  std::vector<const void*> again;
  for (int i = 0; i < 200; ++i) again.push_back(&world.CreateObject("o").Add<Counter>());
  EXPECT_NE(std::find(again.begin(), again.end(), first), again.end());
}

TEST_F(ObjectPoolTest, EveryKindOfObjectGoesBackWhereItCameFrom) {
  const size_t before = pool.slotsInUse();
  int freed = 0;
  auto& o = world.CreateObject("o");
  Booked& booked = o.Add<Booked>(freed);
  Huge& huge = o.Add<Huge>();
  EXPECT_EQ(&booked.sceneObject(), &o);
  EXPECT_EQ(&huge.sceneObject(), &o);
  EXPECT_EQ(pool.slotsInUse(), before + 2);  // the object and the booked component; huge is on the heap
  o.Add<Counter>();                          // a third component: the object's list moves to the heap
  world.Destroy(o);
  world.Step(0.02f);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(pool.slotsInUse(), before);
}

TEST_F(ObjectPoolTest, AComponentWhoseConstructorThrowsLeavesNoSlotTaken) {
  auto& o = world.CreateObject("o");
  const size_t before = pool.slotsInUse();
  EXPECT_THROW(o.Add<Refuses>(), std::runtime_error);
  EXPECT_EQ(pool.slotsInUse(), before);
  EXPECT_TRUE(o.components().empty());
}

// An object of about `Extra` bytes past the engine's own, whose every byte a test can write. They
// are left unwritten as it is made, so that making one where it does not fit writes no more
// than the engine's part.
template <size_t Extra>
struct Sized : Object {
  const std::string& name() const override {
    static const std::string none;
    return none;
  }
  void name(std::string) override {}
  std::array<unsigned char, Extra> bytes;
};

// Makes objects of T until a second chunk has begun and writes each one whole: every slot of the
// first chunk, its last one included, lies inside the chunk and clear of its header, and the
// chunk has no room left for one more. (A slot count that forgot the header once ran the last
// slot past the chunk's end.)
template <class T>
void FillAChunkToItsLastSlot() {
  SCOPED_TRACE(sizeof(T));
  // Kept when a slot is found outside its chunk: freeing the chunks then could trip the heap.
  auto* pool = new ObjectPool;
  constexpr auto kChunk = static_cast<std::uintptr_t>(ObjectPool::kChunkBytes);
  auto chunkOf = [](const void* p) { return Address(p) & ~(kChunk - 1); };
  std::vector<Pooled<T>> made;
  made.push_back(pool->template Make<T>());
  const std::uintptr_t first = chunkOf(made.front().get());
  while (chunkOf(made.back().get()) == first) made.push_back(pool->template Make<T>());
  // Where each slot lies is checked before anything is written: a slot past the chunk's end
  // is not written to or freed (it would wreck the heap), only reported.
  bool inside = true;
  for (size_t i = 0; i + 1 < made.size(); ++i) {
    const std::uintptr_t start = Address(made[i].get());
    EXPECT_GE(start - first, sizeof(void*) + sizeof(std::uint32_t)) << i;  // past the header
    EXPECT_LE(start + sizeof(T), first + kChunk) << "slot " << i << " of " << made.size() - 1;
    inside = inside && start + sizeof(T) <= first + kChunk;
  }
  // The next chunk lays its slots out as the first did.
  const auto offset = [&](const void* p) { return Address(p) - chunkOf(p); };
  EXPECT_EQ(offset(made.back().get()), offset(made.front().get()));
  inside = inside && offset(made.back().get()) == offset(made.front().get());
  if (!inside) {
    for (auto& object : made) (void)object.release();
    return;
  }
  const std::uintptr_t slot = Address(made[1].get()) - Address(made[0].get());
  const std::uintptr_t last = Address(made[made.size() - 2].get());
  EXPECT_LT(first + kChunk - (last + slot), slot);  // no room for another slot
  made.back()->bytes.fill(0xA5);                    // the first slot of the next chunk
  for (size_t i = 0; i + 1 < made.size(); ++i) made[i]->bytes.fill(0x5A);
  for (size_t i = 0; i + 1 < made.size(); ++i)
    for (unsigned char b : made[i]->bytes) ASSERT_EQ(b, 0x5A) << i;
  EXPECT_EQ(pool->slotsInUse(), made.size());
  made.clear();  // each goes back through its chunk's header
  EXPECT_EQ(pool->slotsInUse(), 0u);
  delete pool;
}

TEST(ObjectPoolChunk, EverySlotSizeFillsAChunkToItsLastSlot) {
  FillAChunkToItsLastSlot<Sized<1>>();
  FillAChunkToItsLastSlot<Sized<16>>();
  FillAChunkToItsLastSlot<Sized<40>>();
  FillAChunkToItsLastSlot<Sized<100>>();
  FillAChunkToItsLastSlot<Sized<ObjectPool::kLargest - 40>>();
}

TEST_F(ObjectPoolTest, AComponentGoesByItsObjectsName) {
  auto& o = world.CreateObject("Door");
  Counter& c = o.Add<Counter>();
  EXPECT_EQ(c.name(), "Door");
  o.name("Gate");
  EXPECT_EQ(c.name(), "Gate");
  c.name("Hatch");
  EXPECT_EQ(o.name(), "Hatch");
  Counter loose;  // never attached
  EXPECT_EQ(loose.name(), "");
}

#if defined(__SANITIZE_ADDRESS__)
// The pool keeps freed slots, but the address sanitizer must still see a use after free.
TEST(ObjectPoolDeathTest, TheSanitizerSeesAUseOfAFreedComponent) {
  EXPECT_DEATH(
      {
        World world{WorldOptions{.consoleLog = false}};
        Counter* counter = &world.CreateObject("o").Add<Counter>();
        world.Destroy(counter->sceneObject());
        world.Step(0.02f);
        volatile long ticks = counter->ticks;
        (void)ticks;
      },
      "use-after-poison");
}
#endif

// Counts its destructions, so that the list's moves and removals can be checked.
struct Tally {
  int value;
  int* destroyed;
  Tally(int v, int* d) : value(v), destroyed(d) {}
  Tally(Tally&& other) noexcept : value(other.value), destroyed(other.destroyed) { other.destroyed = nullptr; }
  Tally& operator=(Tally&& other) noexcept {
    if (destroyed) ++*destroyed;
    value = other.value;
    destroyed = std::exchange(other.destroyed, nullptr);
    return *this;
  }
  ~Tally() {
    if (destroyed) ++*destroyed;
  }
};

std::vector<int> Values(const SmallList<Tally, 2>& list) {
  std::vector<int> out;
  for (const Tally& t : list) out.push_back(t.value);
  return out;
}

TEST(SmallList, KeepsOrderPastItsInlineRoomAndDestroysEachElementOnce) {
  int destroyed = 0;
  {
    SmallList<Tally, 2> list;
    for (int i = 0; i < 7; ++i) list.push_back(Tally(i, &destroyed));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list.EraseIf([](const Tally& t) { return t.value % 3 == 0; }), 3u);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(list.back().value, 5);
  }
  EXPECT_EQ(destroyed, 7);
}

}  // namespace
}  // namespace tide::engine
