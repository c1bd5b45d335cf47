#pragma once

namespace tide::engine {

// The language the player reads the game in, by its number in the game's list (0: the
// original language).
class Language {
 public:
  int number() const { return number_; }
  void number(int value) { number_ = value < 0 ? 0 : value; }

 private:
  int number_ = 0;
};

}  // namespace tide::engine
