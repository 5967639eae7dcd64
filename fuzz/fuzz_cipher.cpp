// The save cipher: decrypting any text fails cleanly or gives UTF-8 text, and encrypting any
// UTF-8 text decrypts back to it, for each key length.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/Cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string keys[] = {"0123456789abcdef", "0123456789abcdef01234567",
                                     "0123456789abcdef0123456789abcdef"};
  const std::string& key = keys[data[0] % 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const lb::CipherResult plain = lb::Cipher::Decrypt(text, key);
  if (plain.ok != plain.error.empty()) __builtin_trap();
  if (plain.ok && !lb::Cipher::IsValidUtf8(plain.text)) __builtin_trap();

  if (lb::Cipher::IsValidUtf8(text)) {
    const lb::CipherResult encrypted = lb::Cipher::Encrypt(text, key);
    if (!encrypted.ok) __builtin_trap();
    const lb::CipherResult back = lb::Cipher::Decrypt(encrypted.text, key);
    if (!back.ok || back.text != text) __builtin_trap();
  }
  return 0;
}
