/*
 * Keeps the table of types that content may name. Finish checks and describes a filled-in
 * TypeInfo, then files it by name and by class for Find and Of, which give null for an
 * unregistered one. Both maps hold plain pointers to what types_ owns.
 */
#include "engine/content/types.h"

#include <fmt/format.h>

#include "engine/content/field_json.h"

namespace tide::engine {

const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
  for (const auto& f : fieldInfo)
    if (f.name == fieldName) return &f;
  return nullptr;
}

Types::Types() { AddItemFamily<Component>("component"); }

const TypeInfo* Types::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Types::Of(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

std::string Types::FamilyName(const std::type_info& family) const {
  auto it = families_.find(std::type_index(family));
  return it == families_.end() ? ShortTypeName(family) : it->second;
}

void Types::Finish(std::unique_ptr<TypeInfo> info) {
  if (info->name.empty()) throw std::logic_error("a content type needs a kTypeName");
  // An inherited kTypeName would register a class under its base's name.
  if (info->name != ShortTypeName(*info->type))
    throw std::logic_error(fmt::format("{} has the kTypeName {}", ShortTypeName(*info->type), info->name));
  if (byName_.count(info->name))
    throw std::logic_error(fmt::format("the content type {} is registered twice", info->name));
  if (byType_.count(std::type_index(*info->type)))
    throw std::logic_error(fmt::format("the class of {} is registered twice", info->name));
  // Copied now, so AddItemFamily has to name a family before its item types are registered, or
  // they keep the class's short name.
  info->familyName = FamilyName(*info->family);
  DescribeFields(*this, *info);
  // Entered only after the checks and DescribeFields, so a throw from those leaves no
  // half-registered type.
  byName_.emplace(info->name, info.get());
  byType_.emplace(std::type_index(*info->type), info.get());
  types_.push_back(std::move(info));
}

}  // namespace tide::engine
