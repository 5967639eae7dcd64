#include "platform/storage/JsonFile.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace lb {
namespace {

// Line and column (from 1) of byte `offset` in `text`.
void LineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

std::string At(std::string_view text, std::size_t offset, const std::string& what) {
  std::size_t line = 1, column = 1;
  LineAndColumn(text, offset, line, column);
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

// The library's message without its "[json.exception.parse_error.101] parse error at line ..:"
// prefix, which repeats what we already say.
std::string Reason(const std::string& what) {
  const std::size_t syntax = what.find("syntax error");
  if (syntax != std::string::npos) return what.substr(syntax);
  const std::size_t tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Checks nesting depth and the number of members and elements before anything is built, so the
// error can name where a limit was crossed. Strings are skipped with their escapes; for text that
// is not JSON the counts may be off, but the parse then fails anyway.
bool CheckShape(std::string_view text, std::string& error) {
  int depth = 0;
  std::size_t entries = 0;
  bool openedContainer = false;  // the last token opened an object or array
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (openedContainer && c != '}' && c != ']') ++entries;  // the first entry of a container
    openedContainer = false;
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '{' || c == '[') {
      if (++depth > JsonFile::MaxDepth) {
        error = At(text, i, "nested deeper than " + std::to_string(JsonFile::MaxDepth) + " levels");
        return false;
      }
      openedContainer = true;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ',') {
      ++entries;
    }
    if (entries > JsonFile::MaxEntries) {
      error = At(text, i, "more than " + std::to_string(JsonFile::MaxEntries) + " members and elements");
      return false;
    }
  }
  return true;
}

// The library's reader with a wide float type: it only lexes and checks the grammar here, and
// numbers go through DomBuilder::number_float, which rounds their text to float itself.
using WideJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, long double>;

// Builds an lb::Json from the reader's events (the library's own builder, but with our float
// rounding and error positions).
class DomBuilder {
 public:
  explicit DomBuilder(std::string_view text) : text_(text) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(std::int64_t value) { return Add(Json(value)); }
  bool number_unsigned(std::uint64_t value) { return Add(Json(value)); }
  bool number_float(long double, const std::string& token) { return Add(Json(ToFloat(token))); }
  bool string(std::string& value) { return Add(Json(std::move(value))); }
  template <class Binary>
  bool binary(Binary&) {
    return Add(Json(nullptr));  // JSON text has no binary values
  }
  bool start_object(std::size_t) {
    Json* object = Add(Json::object());
    stack_.push_back(object);
    return true;
  }
  bool key(std::string& name) {
    member_ = &(*stack_.back())[std::move(name)];
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    Json* array = Add(Json::array());
    stack_.push_back(array);
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    // `position` counts the bytes read, the offending one included. A number too big for any
    // type (the library's error 406) is complete when refused: point at its first digit.
    constexpr int numberOverflow = 406;
    std::size_t offset = position > 0 ? position - 1 : 0;
    if (e.id == numberOverflow && token.size() <= position) offset = position - token.size();
    error_ = At(text_, offset, Reason(e.what()));
    return false;
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  // The nearest float to the number's text: beyond the float range that is the largest float of
  // the sign, below it 0 or a subnormal (strtof rounds correctly, unlike a detour via double).
  static float ToFloat(const std::string& token) {
    errno = 0;
    const float value = std::strtof(token.c_str(), nullptr);
    if (errno == ERANGE && (value > 1.0f || value < -1.0f))
      return value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return value;
  }

  // Puts `value` where the reader is (the root, the end of an array or the member just named)
  // and returns where it now lives. Containers never move while they are being filled: their
  // parent gets no new entry until they are closed.
  Json* Add(Json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  std::string_view text_;
  Json root_;
  std::vector<Json*> stack_;
  Json* member_ = nullptr;
  std::string error_;
};

}  // namespace

bool JsonFile::Parse(std::string_view text, Json& out, std::string& error) {
  if (text.size() > MaxBytes) {
    error =
        At(text, 0,
           "the text is " + std::to_string(text.size()) + " bytes, more than the limit of " + std::to_string(MaxBytes));
    return false;
  }
  // The library's reader takes a NUL byte for the end of the text and would quietly drop the rest.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = At(text, nul, "a NUL byte (the file is binary or damaged)");
    return false;
  }
  if (!CheckShape(text, error)) return false;
  DomBuilder builder(text);
  try {
    if (!WideJson::sax_parse(text.begin(), text.end(), &builder)) {
      error = builder.error().empty() ? At(text, 0, "cannot parse") : builder.error();
      return false;
    }
  } catch (const std::exception& e) {  // allocation failure; the reader itself reports through the builder
    error = At(text, 0, e.what());
    return false;
  }
  out = std::move(builder.root());
  return true;
}

std::string JsonFile::Pretty(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string JsonFile::Compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
  std::string text, why;
  if (!FileSystem::ReadAllText(path, text, why, MaxBytes)) {
    error = why;
    return false;
  }
  if (!Parse(text, out, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool JsonFile::Write(const std::string& path, const Json& value, std::string& error) {
  return FileSystem::AtomicReplace(path, Pretty(value) + "\n", error);
}

}  // namespace lb
