// The save reader as the game meets a save file of any bytes: the first byte chooses the plain or
// the encrypted form, the rest is the file. Nothing crashes; a file that reads is a JSON object;
// a document that passes the full-save check is written again and reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"

namespace {

// A fuzzing key, not the game's: the target exercises the decryption path, not a secret.
const std::string kKey = "fuzz-key-of-32-bytes-for-aes-256";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool encrypted = (data[0] & 1) != 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const saves::SaveReadResult read = saves::DecodeSaveText(file, encrypted, kKey);
  if (!read.ok) {
    if (read.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (!read.document.is_object()) __builtin_trap();
  std::string error;
  const bool full = saves::CheckFullSave(read.document, error);
  saves::CheckCarryOver(read.document, error);
  if (!full) return 0;
  bool ok = false;
  const std::string again = saves::EncodeSaveText(read.document, encrypted, kKey, error, ok);
  if (!ok) __builtin_trap();
  const saves::SaveReadResult back = saves::DecodeSaveText(again, encrypted, kKey);
  if (!back.ok || back.document != read.document) __builtin_trap();
  return 0;
}
