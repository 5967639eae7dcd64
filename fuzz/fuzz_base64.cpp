// Base64: a text that decodes is the one text Base64Encode writes for its bytes, and any bytes
// encode to a text that decodes back to them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/Cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (lb::Cipher::Base64Decode(text, bytes, error)) {
    if (lb::Cipher::Base64Encode(bytes) != text) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  const std::vector<std::uint8_t> input(data, data + size);
  std::vector<std::uint8_t> back;
  if (!lb::Cipher::Base64Decode(lb::Cipher::Base64Encode(input), back, error) || back != input) __builtin_trap();
  return 0;
}
