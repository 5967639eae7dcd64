#pragma once
// A value inside a data file, with its member path ("clips[3].layers[0].gain") and the problem
// list of the file, for typed reads that never throw and never take a wrong value: each read of a
// member gives the value when it has the type (and range) asked for, and otherwise adds one
// problem "<member>: expected X, got Y" and gives the caller's default. A member that is absent
// gives the default quietly unless it is Required.
//
// A node is a view: the JSON document and the problem list must outlive it. Reads cost a member
// look-up and, for a problem, a few strings; meant for loading, not for frame steps.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonValues.h"
#include "platform/storage/DataProblems.h"
#include "platform/storage/Json.h"

namespace lb {

class DataNode {
 public:
  enum class Need { Optional, Required };

  DataNode(const Json& value, std::string path, DataProblems& problems);

  const Json& json() const { return *value_; }
  const std::string& path() const { return path_; }
  DataProblems& problems() const { return *problems_; }
  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }
  bool Has(std::string_view key) const;
  // Elements of an array, members of an object, 0 for anything else.
  std::size_t size() const { return value_->is_structured() ? value_->size() : 0; }

  // The member `key` (a null node when absent or when this is not an object) and the element `i`.
  DataNode Member(std::string_view key) const;
  DataNode Element(std::size_t i) const;
  // The member `key` when it is an object (or absent and optional); otherwise a problem and a
  // null node. Check the result with IsObject().
  DataNode Object(std::string_view key, Need need = Need::Optional) const;
  // Calls each(DataNode element) for every element of the array member `key`. A member that is
  // not an array is a problem (absent: only when Required). Returns the number of elements.
  template <class Each>
  std::size_t Elements(std::string_view key, Each&& each, Need need = Need::Optional) const {
    const DataNode list = ArrayMember(key, need);
    for (std::size_t i = 0; i < list.size(); ++i) each(list.Element(i));
    return list.size();
  }

  // Typed member reads. Numbers must lie in [min, max]; a whole number may be written 3 or 3.0.
  bool Bool(std::string_view key, bool fallback, Need need = Need::Optional) const;
  float Float(std::string_view key, float fallback, float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max(), Need need = Need::Optional) const;
  int Int(std::string_view key, int fallback, int min = std::numeric_limits<int>::min(),
          int max = std::numeric_limits<int>::max(), Need need = Need::Optional) const;
  // Text of at most `maxBytes` bytes; with `nonEmpty`, "" is a problem too.
  std::string Text(std::string_view key, std::string_view fallback, Need need = Need::Optional,
                   std::size_t maxBytes = 4096, bool nonEmpty = false) const;
  // This node's own value as text (an element of a list of texts), read as Text reads a member.
  std::string AsText(std::string_view fallback, std::size_t maxBytes = 4096, bool nonEmpty = false) const;
  // The numbers of an array member, each in [min, max]; a bad element is a problem and left out.
  std::vector<float> Floats(std::string_view key, float min = std::numeric_limits<float>::lowest(),
                            float max = std::numeric_limits<float>::max()) const;
  // Any type FromJson reads (vectors, colours, quaternions).
  template <class T>
  T Value(std::string_view key, T fallback, Need need = Need::Optional) const {
    const Json* member = Find(key, need);
    if (!member) return fallback;
    T out = fallback;
    std::string why;
    if (!FromJson(*member, out, why)) {
      Problem(key, why);
      return fallback;
    }
    return out;
  }

  // Adds a problem at this node, or at its member `key`.
  void Problem(std::string_view what) const;
  void Problem(std::string_view key, std::string_view what) const;

  // "expected <wanted>, got <what `value` is>", e.g. `expected true or false, got "yes"`.
  static std::string Expected(std::string_view wanted, const Json& value);

 private:
  // The member, or null: absent (a problem when Required) or this is not an object (a problem).
  const Json* Find(std::string_view key, Need need) const;
  DataNode ArrayMember(std::string_view key, Need need) const;
  // The member when `isType` holds for it, else a null node (and a problem naming `wanted`).
  DataNode Container(std::string_view key, Need need, bool (Json::*isType)() const noexcept,
                     std::string_view wanted) const;
  std::string PathOf(std::string_view key) const;

  const Json* value_;
  std::string path_;
  DataProblems* problems_;
};

}  // namespace lb
