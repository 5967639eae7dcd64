#pragma once
// The rich-text markup game texts carry (<b>, <i>, <color=...>, <size=...> and their closing
// tags), for the places that show plain text: the terminal, and widgets drawn without markup.
#include <string>
#include <string_view>

namespace lb {

// Writes `in` without its markup tags to `out` (cleared first); any other text, including a lone
// '<' or an unknown tag, is kept as it is.
void StripRichTextTags(std::string_view in, std::string& out);

}  // namespace lb
