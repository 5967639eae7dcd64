/*
 * Copies text while skipping bold, italic, color and size tags; any other '<' is copied and
 * scanning goes on at the next character.
 */
#include "platform/core/RichText.h"

namespace lb {

void StripRichTextTags(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '<') {
      const size_t close = in.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = in.substr(i + 1, close - i - 1);
        const std::string_view name = tag.substr(tag.starts_with('/') ? 1 : 0);
        if (name == "b" || name == "i" || name.starts_with("color") || name.starts_with("size")) {
          // Lands on the '>', which the loop increment then steps over.
          i = close;
          continue;
        }
      }
    }
    out.push_back(in[i]);
  }
}

}  // namespace lb
