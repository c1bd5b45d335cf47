#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"

namespace tide::engine {

// An audio-mixer asset. Only parameters that the mixer exposes can be set or read.
class AudioMixer : public Asset {
 public:
  static constexpr std::string_view kTypeName = "AudioMixer";
  // Content names the parameters a mixer exposes; their values are the mixer's run-time state.
  template <class V>
  void Fields(V& v) {
    std::vector<std::string> names = exposedParameters();
    v("exposedParameters", names);
    ExposeOnly(names);
  }

  void Expose(std::string parameter, float value = 0.0f) { parameters_.insert_or_assign(std::move(parameter), value); }

  // False, with nothing changed, when the parameter is not exposed.
  bool SetParameter(std::string_view parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = value;
    return true;
  }
  bool ReadParameter(std::string_view parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
  }

  // The exposed parameters' names, in name order.
  std::vector<std::string> exposedParameters() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters_) names.push_back(name);
    return names;
  }
  // Exposes exactly `names`: a parameter already exposed keeps its value, a new one starts at 0.
  void ExposeOnly(const std::vector<std::string>& names) {
    std::map<std::string, float, std::less<>> kept;
    for (const std::string& name : names) {
      auto it = parameters_.find(name);
      kept.insert_or_assign(name, it == parameters_.end() ? 0.0f : it->second);
    }
    parameters_ = std::move(kept);
  }

 private:
  std::map<std::string, float, std::less<>> parameters_;
};

// Engine-wide audio state.
class Audio {
 public:
  // The global volume of the listener, 0 to 1 (values outside are kept as given).
  float listenerVolume() const { return listenerVolume_; }
  void listenerVolume(float volume) { listenerVolume_ = volume; }

 private:
  float listenerVolume_ = 1.0f;
};

}  // namespace tide::engine
