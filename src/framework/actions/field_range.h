#pragma once

#include <string_view>
#include <type_traits>

namespace tide::framework {

class ActionStep;

// Whether an enum field holds one of its values, first to last. Content and saved data can
// carry any number in such a field.
template <class E>
constexpr bool InRange(E value, E first, E last) {
  using U = std::underlying_type_t<E>;
  return static_cast<U>(value) >= static_cast<U>(first) && static_cast<U>(value) <= static_cast<U>(last);
}

// Says, as a warning, that a step's field holds none of its values, naming the step and the
// field; the step then leaves undone what that field chooses.
void WarnOutOfRange(ActionStep& step, std::string_view field, int value);

}  // namespace tide::framework
