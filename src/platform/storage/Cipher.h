#pragma once
// Symmetric encryption of save files: AES in CBC mode with PKCS#7 padding and a fresh random
// 16-byte initialisation vector per encryption. The encrypted form is the standard Base64 text
// (with padding, no line breaks) of the vector followed by the ciphertext.
//
// The key is 16, 24 or 32 bytes and its length chooses AES-128, -192 or -256; a key given as text
// is its UTF-8 bytes. CBC has no integrity check, so decryption validates all it can (Base64, the
// length, the padding, UTF-8 text) and reports a failure instead of handing back garbage; callers
// must still validate the decrypted document. Every function is safe to call from any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

struct CipherResult {
  bool ok = false;
  std::string text;   // Base64 from Encrypt, plain text from Decrypt; empty on failure
  std::string error;  // empty on success
};

class Cipher {
 public:
  static constexpr std::size_t BlockSize = 16;

  static CipherResult Encrypt(std::string_view plainText, std::string_view keyText);
  static CipherResult Encrypt(std::string_view plainText, std::span<const std::uint8_t> key);
  // The inverse of Encrypt; fails on bad Base64, a length that is not the vector plus whole
  // blocks, a wrong key or tampered data (bad padding), or a result that is not UTF-8 text.
  static CipherResult Decrypt(std::string_view base64, std::string_view keyText);
  static CipherResult Decrypt(std::string_view base64, std::span<const std::uint8_t> key);

  // Standard alphabet with "=" padding and no line breaks.
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  // Strict: the length must be a multiple of 4, padding only at the end, no other characters, and
  // the bits left over before the padding must be zero, so each byte string has one text.
  static bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);

  // Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
  // above U+10FFFF.
  static bool IsValidUtf8(std::string_view text);

  // Frees what the cipher keeps for the calling thread (OpenSSL's random generator of the
  // thread, made by the first Encrypt on it). A worker thread that lives to the process's end
  // calls it after its work: OpenSSL's own clean-up at exit may run before such a thread ends, and
  // would leave that state unfreed. The next Encrypt on the thread makes it anew (microseconds).
  static void ReleaseThreadState();
};

}  // namespace lb
