#include "engine/object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tide::engine {

Object::Object() = default;

Object::~Object() = default;

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && raw) ? raw : type.name();
  std::free(raw);
  // Drop the namespaces of the outermost name only; template arguments keep theirs.
  size_t end = full.find('<');
  size_t cut = full.rfind("::", end == std::string::npos ? full.size() : end);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace tide::engine
