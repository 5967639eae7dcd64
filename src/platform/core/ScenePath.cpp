/*
 * Turns a game object or component into a text path and finds it again from that text. Of() climbs
 * to the root and writes the names downward, while Resolve() reads one segment at a time and looks
 * it up among the roots, a child list or the component list. Both directions must count
 * occurrences alike: roots by instance id, children and components by list order. A change to
 * escaping or ranking on one side needs its match on the other, or saved paths stop resolving.
 */
#include "platform/core/ScenePath.h"

#include <charconv>
#include <cstdint>

#include "platform/core/Engine.h"

namespace lb {
namespace {

constexpr char kEscape = '\\';
constexpr char kTemplateMark = '~';

bool NeedsEscape(char c) { return c == '/' || c == ':' || c == '[' || c == ']' || c == kEscape; }

// A leading '~' is escaped only when `first` is set, because Resolve() tests just the first
// character of the path for the template mark. A plain root named "~a/b" becomes "\~a\/b".
void AppendEscaped(std::string& out, std::string_view name, bool first) {
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (NeedsEscape(c) || (first && i == 0 && c == kTemplateMark)) out += kEscape;
    out += c;
  }
}

void AppendIndex(std::string& out, int index, int count) {
  if (count > 1) out += "[" + std::to_string(index) + "]";
}

bool IsRootOfKind(const GameObject& o, bool templates) {
  return !o.transform().parent() && o.isTemplate() == templates;
}

// Occurrence of `object` among its same-named siblings, and how many there are.
void SiblingRank(const GameObject& object, int& index, int& count) {
  // Ends as the number of matches before `object`: for children A, B, A the second A gets index 1
  // of count 2, written "A[1]".
  index = 0;
  count = 0;
  if (const Transform* parent = object.transform().parent()) {
    for (const Transform* sibling : parent->children()) {
      if (sibling->gameObject().name() != object.name()) continue;
      if (&sibling->gameObject() == &object) index = count;
      ++count;
    }
    return;
  }
  for (const auto& o : object.engine().objects()) {
    if (!IsRootOfKind(*o, object.isTemplate()) || o->name() != object.name()) continue;
    // Root rank comes from comparing ids, not from list position, so it agrees with FindRoot()
    // whatever order the engine's list is in.
    if (o->instanceId() < object.instanceId()) ++index;
    ++count;
  }
}

void AppendObjectPath(std::string& out, const GameObject& object) {
  if (const Transform* parent = object.transform().parent()) {
    // Recursing before appending puts the root's name first.
    AppendObjectPath(out, parent->gameObject());
    out += '/';
  } else if (object.isTemplate()) {
    out += kTemplateMark;
  }
  int index = 0, count = 0;
  SiblingRank(object, index, count);
  // `out` is empty here only for a root that is not a template; a template root has already
  // written its mark, so its own name needs no escape for '~'.
  AppendEscaped(out, object.name(), out.empty());
  AppendIndex(out, index, count);
}

// One parsed segment: an unescaped name and an occurrence index.
struct Segment {
  std::string name;
  int index = 0;
};

// Reads a name up to an unescaped '/', ':' or the end, then an optional "[k]". Returns false on
// malformed input.
bool ReadSegment(std::string_view path, size_t& at, Segment& segment) {
  segment.name.clear();
  segment.index = 0;
  while (at < path.size() && path[at] != '/' && path[at] != ':' && path[at] != '[') {
    if (path[at] == kEscape) {
      // Steps onto the escaped character so that the append below takes it literally; a path
      // ending in a lone '\' is malformed.
      if (++at == path.size()) return false;
    } else if (path[at] == ']') {
      return false;
    }
    segment.name += path[at++];
  }
  if (at < path.size() && path[at] == '[') {
    const size_t close = path.find(']', at);
    if (close == std::string_view::npos) return false;
    const char* first = path.data() + at + 1;
    const char* last = path.data() + close;
    auto [end, ec] = std::from_chars(first, last, segment.index);
    // Rejects "[]", "[1x]", "[-1]" and numbers too large for int.
    if (ec != std::errc() || end != last || segment.index < 0) return false;
    at = close + 1;
  }
  return !segment.name.empty();
}

GameObject* FindRoot(const Engine& engine, const Segment& segment, bool templates) {
  // The k-th same-named root in creation order (instance ids grow with creation): step through
  // them from the oldest without sorting.
  GameObject* found = nullptr;
  // Ids must start above 0, since a root with id 0 would be skipped. Each pass picks the smallest
  // id above `after`: with ids 4, 9, 12 and index 1, the first pass finds 4 and the second 9.
  std::uint64_t after = 0;
  for (int rank = 0; rank <= segment.index; ++rank) {
    found = nullptr;
    for (const auto& o : engine.objects()) {
      if (!IsRootOfKind(*o, templates) || o->name() != segment.name || o->instanceId() <= after) continue;
      if (!found || o->instanceId() < found->instanceId()) found = o.get();
    }
    if (!found) return nullptr;
    after = found->instanceId();
  }
  return found;
}

GameObject* FindChild(const GameObject& parent, const Segment& segment) {
  int seen = 0;
  for (Transform* child : parent.transform().children()) {
    if (child->gameObject().name() != segment.name) continue;
    // `seen` advances only on a name match, so it counts occurrences rather than list positions.
    if (seen++ == segment.index) return &child->gameObject();
  }
  return nullptr;
}

Component* FindComponent(const GameObject& object, const Segment& segment) {
  int seen = 0;
  for (const auto& c : object.components()) {
    if (c->type().name() != segment.name) continue;
    if (seen++ == segment.index) return c.get();
  }
  return nullptr;
}

}  // namespace

std::string ScenePath::Of(const GameObject& object) {
  std::string path;
  AppendObjectPath(path, object);
  return path;
}

std::string ScenePath::Of(const Component& component) {
  if (!component.attached()) return {};
  std::string path = Of(component.gameObject());
  const std::string& typeName = component.type().name();
  int index = 0, count = 0;
  for (const auto& c : component.gameObject().components()) {
    if (c->type().name() != typeName) continue;
    if (c.get() == &component) index = count;
    ++count;
  }
  path += ':';
  AppendEscaped(path, typeName, false);
  AppendIndex(path, index, count);
  return path;
}

Object* ScenePath::Resolve(const Engine& engine, std::string_view path) {
  size_t at = 0;
  const bool templates = !path.empty() && path[0] == kTemplateMark;
  if (templates) at = 1;
  Segment segment;
  if (!ReadSegment(path, at, segment)) return nullptr;
  GameObject* object = FindRoot(engine, segment, templates);
  // A failed lookup leaves `object` null and ends the loop, so the rest of the path is not parsed.
  while (object && at < path.size() && path[at] == '/') {
    ++at;
    if (!ReadSegment(path, at, segment)) return nullptr;
    object = FindChild(*object, segment);
  }
  if (!object) return nullptr;
  if (at == path.size()) return object;
  if (path[at] != ':') return nullptr;
  ++at;
  // A component must be the last segment; text left after it makes the path malformed.
  if (!ReadSegment(path, at, segment) || at != path.size()) return nullptr;
  return FindComponent(*object, segment);
}

}  // namespace lb
