/*
 * Reads typed values out of a JSON tree and collects problems by path instead of stopping at the
 * first one. A DataNode points at a value and at a shared problem list and carries the path that
 * led there, so the document and the list must outlive it. The typed readers look a key up through
 * Find, check type and range, and return the caller's fallback when the value is absent or unfit.
 * Object and ArrayMember hand back a node in every case, so reads can be chained without checks.
 */
#include "platform/storage/DataNode.h"

#include <cmath>
#include <cstdio>

namespace lb {
namespace {

const Json& Null() {
  static const Json null;
  return null;
}

std::string Shown(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::null:
      return "null";
    case Json::value_t::string: {
      const std::string& text = value.get_ref<const std::string&>();
      // Up to 40 bytes a text is quoted whole; a longer one is given by its size to keep the
      // message short.
      if (text.size() > 40) return "a text of " + std::to_string(text.size()) + " bytes";
      return "\"" + text + "\"";
    }
    case Json::value_t::number_float: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value.get<float>()));
      return buffer;
    }
    default:
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// A bound at the end of the float range counts as no bound and is left out of the message: min 0
// with the largest float as max reads "a number of at least 0".
std::string NumberWanted(float min, float max) {
  const bool low = min > std::numeric_limits<float>::lowest(), high = max < std::numeric_limits<float>::max();
  if (low && high) return "a number from " + Number(min) + " to " + Number(max);
  if (low) return "a number of at least " + Number(min);
  if (high) return "a number of at most " + Number(max);
  return "a number";
}

}  // namespace

DataNode::DataNode(const Json& value, std::string path, DataProblems& problems)
    : value_(&value), path_(std::move(path)), problems_(&problems) {}

std::string DataNode::Expected(std::string_view wanted, const Json& value) {
  return "expected " + std::string(wanted) + ", got " + Shown(value);
}

// The root has an empty path, so its keys stand alone: "door" there, then "door.width" one level
// down.
std::string DataNode::PathOf(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  return path_ + "." + std::string(key);
}

// True also for a member whose value is null.
bool DataNode::Has(std::string_view key) const { return value_->is_object() && value_->find(key) != value_->end(); }

// Records no problem for an absent key, unlike Object and ArrayMember when the key is required.
DataNode DataNode::Member(std::string_view key) const {
  if (value_->is_object()) {
    if (auto it = value_->find(key); it != value_->end()) return DataNode(*it, PathOf(key), *problems_);
  }
  return DataNode(Null(), PathOf(key), *problems_);
}

// An index past the end, or a value that is no list, gives a null node that still carries its
// path, such as "items[3]".
DataNode DataNode::Element(std::size_t i) const {
  const std::string path = path_ + "[" + std::to_string(i) + "]";
  if (value_->is_array() && i < value_->size()) return DataNode((*value_)[i], path, *problems_);
  return DataNode(Null(), path, *problems_);
}

void DataNode::Problem(std::string_view what) const { problems_->Add(path_, what); }

void DataNode::Problem(std::string_view key, std::string_view what) const { problems_->Add(PathOf(key), what); }

// A null result means the key was not found, and any problem due for that is already recorded, so
// callers just return their fallback. A member that holds null is found, and the typed readers
// then report it as a wrong type.
const Json* DataNode::Find(std::string_view key, Need need) const {
  if (!value_->is_object()) {
    // A missing optional part reads as all defaults; anything else in an object's place is a problem.
    if (!value_->is_null() || need == Need::Required) Problem(Expected("an object", *value_));
    return nullptr;
  }
  auto it = value_->find(key);
  if (it == value_->end()) {
    if (need == Need::Required) Problem(key, "missing");
    return nullptr;
  }
  return &*it;
}

// `isType` is the Json test to apply. After a failure the node is null: optional reads from it
// give fallbacks quietly, but required ones each report a further problem.
DataNode DataNode::Container(std::string_view key, Need need, bool (Json::*isType)() const noexcept,
                             std::string_view wanted) const {
  const Json* member = Find(key, need);
  if (member && !(member->*isType)()) {
    Problem(key, Expected(wanted, *member));
    member = nullptr;
  }
  return DataNode(member ? *member : Null(), PathOf(key), *problems_);
}

DataNode DataNode::Object(std::string_view key, Need need) const {
  return Container(key, need, &Json::is_object, "an object");
}

DataNode DataNode::ArrayMember(std::string_view key, Need need) const {
  return Container(key, need, &Json::is_array, "a list");
}

// Numbers are not converted: 0 or 1 in place of a boolean is a problem.
bool DataNode::Bool(std::string_view key, bool fallback, Need need) const {
  const Json* member = Find(key, need);
  if (!member) return fallback;
  if (!member->is_boolean()) {
    Problem(key, Expected("true or false", *member));
    return fallback;
  }
  return member->get<bool>();
}

// The fallback is returned as given, without being held to min and max.
float DataNode::Float(std::string_view key, float fallback, float min, float max, Need need) const {
  const Json* member = Find(key, need);
  if (!member) return fallback;
  const std::string wanted = NumberWanted(min, max);
  if (!member->is_number()) {
    Problem(key, Expected(wanted, *member));
    return fallback;
  }
  // Compared as double: an integer beyond the float range must not round into it.
  const double v = member->get<double>();
  // Written as a negation so that NaN, which fails each comparison, is refused as well.
  if (!(v >= min && v <= max)) {
    Problem(key, Expected(wanted, *member));
    return fallback;
  }
  return static_cast<float>(v);
}

int DataNode::Int(std::string_view key, int fallback, int min, int max, Need need) const {
  const Json* member = Find(key, need);
  if (!member) return fallback;
  const std::string wanted = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (!member->is_number()) {
    Problem(key, Expected(wanted, *member));
    return fallback;
  }
  // Unsigned comes first because the library's is_number_integer is true for unsigned values too,
  // and a huge one would turn negative when read as signed.
  if (member->is_number_unsigned()) {
    const std::uint64_t v = member->get<std::uint64_t>();
    // Negative bounds must not reach the casts: with max = -1 the cast would give the largest
    // 64-bit value and let everything through.
    if (max >= 0 && v <= static_cast<std::uint64_t>(max) && (min <= 0 || v >= static_cast<std::uint64_t>(min)))
      return static_cast<int>(v);
  } else if (member->is_number_integer()) {
    const std::int64_t v = member->get<std::int64_t>();
    if (v >= min && v <= max) return static_cast<int>(v);
  } else {
    // Checked before the conversion: a float outside int's range converts to nothing defined.
    const double v = member->get<double>();
    // A float is taken when it has no fraction: 3.0 reads as 3, while 3.5 is a problem.
    if (v >= min && v <= max && v == std::floor(v)) return static_cast<int>(v);
  }
  Problem(key, Expected(wanted, *member));
  return fallback;
}

namespace {

// `value` when it is a text of the size asked for; otherwise a problem through `report` and nothing.
template <class Report>
bool TextFits(const Json& value, std::size_t maxBytes, bool nonEmpty, Report&& report) {
  // The type test comes first because get_ref throws on a value that is not a string. Size counts
  // bytes, so "é" in UTF-8 uses two.
  const bool fits = value.is_string() && value.get_ref<const std::string&>().size() <= maxBytes &&
                    !(nonEmpty && value.get_ref<const std::string&>().empty());
  if (!fits)
    report(DataNode::Expected(
        std::string(nonEmpty ? "a text of 1 to " : "a text of at most ") + std::to_string(maxBytes) + " bytes", value));
  return fits;
}

}  // namespace

std::string DataNode::Text(std::string_view key, std::string_view fallback, Need need, std::size_t maxBytes,
                           bool nonEmpty) const {
  const Json* member = Find(key, need);
  if (!member) return std::string(fallback);
  if (!TextFits(*member, maxBytes, nonEmpty, [&](const std::string& why) { Problem(key, why); }))
    return std::string(fallback);
  return member->get<std::string>();
}

// Reads the node's own value, so problems go under its own path. There is no optional case: a null
// value is reported.
std::string DataNode::AsText(std::string_view fallback, std::size_t maxBytes, bool nonEmpty) const {
  if (!TextFits(*value_, maxBytes, nonEmpty, [&](const std::string& why) { Problem(why); }))
    return std::string(fallback);
  return value_->get<std::string>();
}

// Unfit elements are reported and skipped, so the result can be shorter than the list and its
// indices can shift: [1, "x", 3] gives 1 and 3. An absent list gives an empty result and no
// problem.
std::vector<float> DataNode::Floats(std::string_view key, float min, float max) const {
  std::vector<float> out;
  const DataNode list = ArrayMember(key, Need::Optional);
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& v = (*list.value_)[i];
    // The 0.0 merely avoids converting a non-number, which would throw; the next test refuses that
    // element whatever the range.
    const double d = v.is_number() ? v.get<double>() : 0.0;
    if (!v.is_number() || !(d >= min && d <= max)) {
      list.Element(i).Problem(Expected(NumberWanted(min, max), v));
      continue;
    }
    out.push_back(static_cast<float>(d));
  }
  return out;
}

}  // namespace lb
