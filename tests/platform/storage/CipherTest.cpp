// AES-CBC with random vectors and Base64: round trips, and every kind of bad input is an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/Cipher.h"

namespace {

using lb::Cipher;

// Pins down what callers of the cipher can rely on. Encrypted text is Base64 over a 16-byte random
// vector followed by AES-CBC blocks, and trouble is reported in the result, so ok must be looked
// at before the text is used. Round trips under the three AES key sizes come first, then wrong
// keys, bad key lengths and broken data, checked by the reason given in the error. The Base64 and
// UTF-8 helpers are tested by themselves at the end.
const std::string key16 = "0123456789abcdef";
const std::string key24 = "0123456789abcdef01234567";
const std::string key32 = "0123456789abcdef0123456789abcdef";
// Holds characters of more than one byte, so lengths here are in bytes, not characters.
const std::string document = R"({"scene": "Level1", "playerData": {"position": {"x": 1.5}}, "note": "Ünïcødé ✓"})";

TEST(Cipher, SameTextTwiceGivesDifferentOutputThatDecryptsToTheSameText) {
  for (const std::string& key : {key16, key24, key32}) {
    const lb::CipherResult a = Cipher::Encrypt(document, key);
    const lb::CipherResult b = Cipher::Encrypt(document, key);
    ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
    EXPECT_NE(a.text, b.text) << "each encryption draws a new vector";
    // Vector plus the padded text, in Base64.
    const std::size_t bytes = 16 + (document.size() / 16 + 1) * 16;
    // Padding always adds 1 to 16 bytes. A text of 100 bytes would take 7 blocks, with the vector
    // 128 bytes, and so 172 characters; one of 96 bytes also takes 7 blocks.
    EXPECT_EQ(a.text.size(), (bytes + 2) / 3 * 4);
    for (const auto& encrypted : {a, b}) {
      const lb::CipherResult plain = Cipher::Decrypt(encrypted.text, key);
      ASSERT_TRUE(plain.ok) << plain.error;
      EXPECT_EQ(plain.text, document);
    }
  }
  // Empty text still gets a vector and one block of padding, and is a valid result rather than an
  // error.
  const lb::CipherResult empty = Cipher::Encrypt("", key16);
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(Cipher::Decrypt(empty.text, key16).text, "");
}

TEST(Cipher, WrongKeyIsAnError) {
  const lb::CipherResult encrypted = Cipher::Encrypt(document, key32);
  ASSERT_TRUE(encrypted.ok);
  // One key of the right size differing in its last byte, and two shorter ones that are the
  // beginning of the right key.
  for (const std::string& wrong : {std::string("0123456789abcdef0123456789abcdeX"), key16, key24}) {
    const lb::CipherResult r = Cipher::Decrypt(encrypted.text, wrong);
    EXPECT_FALSE(r.ok) << wrong;
    EXPECT_TRUE(r.text.empty()) << "no garbage text is handed back";
    EXPECT_NE(r.error.find("wrong key"), std::string::npos) << r.error;
  }
}

TEST(Cipher, KeysOfOtherLengthsAreRejected) {
  for (const std::string& key : {std::string(), std::string(15, 'k'), std::string(17, 'k'), std::string(33, 'k')}) {
    const lb::CipherResult r = Cipher::Encrypt(document, key);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("16, 24 or 32 bytes, got " + std::to_string(key.size())), std::string::npos) << r.error;
    EXPECT_FALSE(Cipher::Decrypt("AAAA", key).ok);
  }
  // Key bytes work as well as key text, and decide the same AES size.
  const std::vector<std::uint8_t> bytes(key24.begin(), key24.end());
  // 24 key bytes select the same AES size as the 24-character string, so the text key opens it.
  const lb::CipherResult r = Cipher::Encrypt(document, bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(Cipher::Decrypt(r.text, key24).text, document);
}

TEST(Cipher, BadBase64TruncatedAndTamperedDataAreErrors) {
  const std::string good = Cipher::Encrypt(document, key16).text;
  // Damaging the last block garbles its padding (and the text check catches the rare survivor).
  std::string lastBlockFlipped = good;
  // Six from the end is ahead of any '=' signs, at most two, so this stays valid Base64. Choosing
  // between two letters makes sure the character really changes.
  lastBlockFlipped[good.size() - 6] = lastBlockFlipped[good.size() - 6] == 'A' ? 'B' : 'A';

  struct Case {
    std::string text;
    const char* why;
  };
  // Ordered by the stage that stops them: four fail as Base64, three decode to a length that is
  // not a vector plus whole blocks, and the last has the right shape but damaged contents.
  const Case cases[] = {
      {"not base64!", "not Base64"},
      {good.substr(0, good.size() - 1), "not Base64"},
      {good + "\n", "not Base64"},
      {"QUJD=ERF", "not Base64"},
      {"", "truncated"},
      {Cipher::Base64Encode(std::vector<std::uint8_t>(16, 7)), "truncated"},  // a vector, no blocks
      {good.substr(0, good.size() - 24) + "AAAA", "truncated"},               // not whole blocks
      {lastBlockFlipped, "wrong key or damaged data"},
  };
  for (const Case& c : cases) {
    const lb::CipherResult r = Cipher::Decrypt(c.text, key16);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(c.why), std::string::npos) << c.text << " -> " << r.error;
  }
}

TEST(Cipher, Base64AndUtf8Checks) {
  const std::string text = "any carnal pleas";
  // Lengths 0 to 16 cover all remainders of division by 3, and so endings with no, one and two '='
  // signs.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.begin() + static_cast<long>(n));
    std::vector<std::uint8_t> back;
    std::string error;
    ASSERT_TRUE(Cipher::Base64Decode(Cipher::Base64Encode(bytes), back, error)) << error;
    EXPECT_EQ(back, bytes);
  }
  EXPECT_EQ(Cipher::Base64Encode(std::vector<std::uint8_t>{'M', 'a'}), "TWE=");
  // These bytes need the last two symbols of the alphabet, which shows that it is the standard one
  // with '+' and '/'.
  EXPECT_EQ(Cipher::Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");

  struct Case {
    std::string text;
    bool valid;
  };
  // The valid rows have sequences of one to four bytes; the others break the encoding's rules,
  // such as a first byte with nothing after it.
  const Case cases[] = {
      {"plain", true}, {"\xc3\xa9", true},  {"\xe2\x9c\x93", true},  {"\xf0\x9f\x94\x94", true},  {"\xc3", false},
      {"\x80", false}, {"\xc0\xaf", false}, {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}, {"\xff", false}};
  for (const Case& c : cases) EXPECT_EQ(Cipher::IsValidUtf8(c.text), c.valid);
}

}  // namespace
