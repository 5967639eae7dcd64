/*
 * Encrypts text with AES-CBC into Base64 and back through OpenSSL's EVP interface. The overloads
 * taking key text forward its bytes to the span versions, which choose the AES variant from the
 * key's length before doing other work. Encrypt puts the random vector in front of the ciphertext
 * and encodes the two together; Decrypt undoes this in reverse order, checking the result of each
 * stage before the next. Failures come back as a CipherResult with an error and no text. No state
 * is shared between calls here except what OpenSSL keeps itself.
 */
#include "platform/storage/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace lb {
namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' too, since padding is valid only in certain places and Base64Decode judges that
// itself.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Null for any other length, which callers must test before starting a context.
const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }  // also wipes the key schedule
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

CipherResult Failure(std::string error) {
  CipherResult r;
  r.error = std::move(error);
  return r;
}

std::string KeyLengthError(std::size_t bytes) {
  return "cipher key must be 16, 24 or 32 bytes, got " + std::to_string(bytes);
}

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

CipherResult Cipher::Encrypt(std::string_view plainText, std::string_view keyText) {
  return Encrypt(plainText, Bytes(keyText));
}

CipherResult Cipher::Decrypt(std::string_view base64, std::string_view keyText) {
  return Decrypt(base64, Bytes(keyText));
}

CipherResult Cipher::Encrypt(std::string_view plainText, std::span<const std::uint8_t> key) {
  const EVP_CIPHER* kind = CipherFor(key.size());
  if (!kind) return Failure(KeyLengthError(key.size()));

  // Output: vector, then at most one block of padding more than the input.
  std::vector<std::uint8_t> out(BlockSize + plainText.size() + BlockSize);
  // The vector is drawn straight into the front of `out`, where it serves both as input to the
  // cipher's start and as the first 16 bytes of the result.
  if (RAND_bytes(out.data(), static_cast<int>(BlockSize)) != 1) return Failure("cannot draw a random vector");

  Context ctx(EVP_CIPHER_CTX_new());
  int written = 0, last = 0;
  // The && chain stops at the first failing step, so a null context is never used. Padding adds 1
  // to 16 bytes: 5 bytes of text become one block (32 bytes with the vector), while 16 bytes
  // become two (48 with the vector).
  const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), kind, nullptr, key.data(), out.data()) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), out.data() + BlockSize, &written,
                                    reinterpret_cast<const unsigned char*>(plainText.data()),
                                    static_cast<int>(plainText.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx.get(), out.data() + BlockSize + written, &last) == 1;
  if (!ok) return Failure("encryption failed");
  out.resize(BlockSize + static_cast<std::size_t>(written + last));

  CipherResult r;
  r.ok = true;
  r.text = Base64Encode(out);
  return r;
}

CipherResult Cipher::Decrypt(std::string_view base64, std::span<const std::uint8_t> key) {
  const EVP_CIPHER* kind = CipherFor(key.size());
  if (!kind) return Failure(KeyLengthError(key.size()));

  std::vector<std::uint8_t> data;
  std::string error;
  if (!Base64Decode(base64, data, error)) return Failure("encrypted text is not Base64: " + error);
  // Even empty text encrypts to one full block of padding, so 32 bytes is the least a valid result
  // can hold.
  if (data.size() < 2 * BlockSize || data.size() % BlockSize != 0)
    return Failure("encrypted data is truncated: " + std::to_string(data.size()) +
                   " bytes is not a 16-byte vector plus whole 16-byte blocks");

  std::string plain(data.size() - BlockSize, '\0');
  auto* plainBytes = reinterpret_cast<unsigned char*>(plain.data());
  Context ctx(EVP_CIPHER_CTX_new());
  int written = 0, last = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), kind, nullptr, key.data(), data.data()) == 1 &&
            EVP_DecryptUpdate(ctx.get(), plainBytes, &written, data.data() + BlockSize,
                              static_cast<int>(data.size() - BlockSize)) == 1;
  // The final step checks and strips the padding, so `last` is the length of what remains of the
  // last block.
  ok = ok && EVP_DecryptFinal_ex(ctx.get(), plainBytes + written, &last) == 1;
  if (!ok) {
    // Part of the plain text may already be in the buffer, so it is wiped before the memory is
    // released.
    OPENSSL_cleanse(plain.data(), plain.size());
    return Failure("cannot decrypt: wrong key or damaged data (bad padding)");
  }
  // Cuts the padding's share off before the UTF-8 check: 21 bytes of text come from 32 of
  // ciphertext, with written 16 and last 5.
  plain.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  // A wrong key yields valid-looking padding about once in 256 tries, so passing the padding check
  // alone proves little.
  if (!IsValidUtf8(plain)) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return Failure("cannot decrypt: wrong key or damaged data (the result is not UTF-8 text)");
  }
  CipherResult r;
  r.ok = true;
  r.text = std::move(plain);
  return r;
}

std::string Cipher::Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indices: "Man" (77, 97, 110) gives 19, 22, 5,
    // 46, which is "TWFu".
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += base64Alphabet[(v >> 18) & 63];
    out += base64Alphabet[(v >> 12) & 63];
    out += base64Alphabet[(v >> 6) & 63];
    out += base64Alphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Absent bytes count as zero bits, which Base64Decode insists on. One byte, "M", gives indices
    // 19 and 16 and then two pads: "TQ==".
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += base64Alphabet[(v >> 18) & 63];
    out += base64Alphabet[(v >> 12) & 63];
    out += rest == 2 ? base64Alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// `out` is replaced only on success, so a failure leaves the caller's bytes as they were. Empty
// text succeeds with no bytes.
bool Cipher::Base64Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  if (text.size() % 4 != 0) {
    error = "length " + std::to_string(text.size()) + " is not a multiple of 4";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool lastGroup = i + 4 == text.size();
    int pad = 0;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int d = Base64Value(c);
      // Padding is taken only as the third or fourth character of the last group. Once one pad is
      // seen, the branch below refuses a following letter, as in "TQ=A".
      if (c == '=' && lastGroup && k >= 2) {
        ++pad;
        d = 0;
      } else if (d < 0 || pad > 0) {
        error = "unexpected character at position " + std::to_string(i + k);
        return false;
      }
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    // The bits after the last whole byte must be zero: otherwise several texts ("QQ==", "QR==")
    // would decode to the same bytes, and a text that Base64Encode never writes would be taken.
    const std::uint32_t unusedBits = pad == 2 ? 0xFFFFu : pad == 1 ? 0xFFu : 0u;
    // For "QR==" v is 0x411000, and its low 16 bits, 0x1000, are not zero; "QQ==" gives 0x410000
    // and passes as the byte 0x41.
    if ((v & unusedBits) != 0) {
      error = "unused bits are not zero before the padding at position " + std::to_string(i + 4 - pad);
      return false;
    }
    bytes.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) bytes.push_back(static_cast<std::uint8_t>(v));
  }
  out = std::move(bytes);
  return true;
}

// The lead byte's high bits give the sequence length and its low bits start the code point; each
// continuation byte then adds six bits. Empty text is valid.
bool Cipher::IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its bytes are read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The least code point that needs each length, indexed by length; entries 0 and 1 are fillers,
    // as length is 2 to 4 here. The bytes C0 80 decode to 0, below 0x80, and are refused as
    // overlong.
    static constexpr std::array<std::uint32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Acts on the calling thread alone, so each worker has to call it for itself.
void Cipher::ReleaseThreadState() { OPENSSL_thread_stop(); }

}  // namespace lb
