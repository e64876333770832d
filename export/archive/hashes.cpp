/*
 * Feeds the same bytes to three running hashes and renders each digest through one shared helper.
 * Add may be called repeatedly, so a file can be hashed in pieces. Nettle resets its context when
 * a digest is taken, so Md5 and Sha1 are asked once, after the last piece, while Crc32 only reads
 * its value.
 */
#include "export/archive/hashes.h"

#include <nettle/base16.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zarnel::exporter::archive {

namespace {

// The size is deduced from the array, so the string fits the digest exactly: 4 bytes give 8
// characters.
template <std::size_t kSize>
std::string Hex(const std::uint8_t (&digest)[kSize]) {
  std::string hex(BASE16_ENCODE_LENGTH(kSize), '\0');
  base16_encode_update(hex.data(), kSize, digest);
  return hex;
}

}  // namespace

FileHashes::FileHashes() : crc32_(::crc32(0, nullptr, 0)) {
  md5_init(&md5_);
  sha1_init(&sha1_);
}

void FileHashes::Add(std::span<const std::uint8_t> bytes) {
  // zlib takes at most a uInt of bytes at a time.
  for (std::span<const std::uint8_t> rest = bytes; !rest.empty();) {
    // With a 32-bit uInt, 5 GiB goes in two pieces, of 4294967295 and 1073741825 bytes.
    const std::size_t piece = std::min<std::size_t>(rest.size(), std::numeric_limits<uInt>::max());
    crc32_ = ::crc32(crc32_, rest.data(), static_cast<uInt>(piece));
    rest = rest.subspan(piece);
  }
  md5_update(&md5_, bytes.size(), bytes.data());
  sha1_update(&sha1_, bytes.size(), bytes.data());
}

std::string FileHashes::Crc32() const {
  // Most significant byte first, as the CRC32 is written everywhere.
  const std::uint8_t digest[4] = {
      static_cast<std::uint8_t>(crc32_ >> 24), static_cast<std::uint8_t>(crc32_ >> 16),
      static_cast<std::uint8_t>(crc32_ >> 8), static_cast<std::uint8_t>(crc32_)};
  return Hex(digest);
}

std::string FileHashes::Md5() {
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&md5_, sizeof digest, digest);
  return Hex(digest);
}

std::string FileHashes::Sha1() {
  std::uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&sha1_, sizeof digest, digest);
  return Hex(digest);
}

Sha1::Sha1() {
  sha1_init(&sha1_);
}

void Sha1::Add(std::string_view bytes) {
  sha1_update(&sha1_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string Sha1::Hex() {
  std::uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&sha1_, sizeof digest, digest);
  // Qualified because a plain Hex would name this member.
  return archive::Hex(digest);
}

}  // namespace zarnel::exporter::archive
