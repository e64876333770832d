// The hashes that identify a file in an archive, as the catalogues of archives give them (the
// DAT files of preservation sets list each file's size, CRC32, MD5 and SHA-1): in lower-case
// hexadecimal. zlib computes the CRC32, Nettle the MD5 and SHA-1.
#pragma once

#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarnel::exporter::archive {

// The CRC32, MD5 and SHA-1 of the bytes handed to Add, in order.
class FileHashes {
 public:
  FileHashes();
  void Add(std::span<const std::uint8_t> bytes);
  // The hexadecimal digests; the hashes are spent afterwards.
  std::string Crc32() const;  // eight digits
  std::string Md5();
  std::string Sha1();

 private:
  unsigned long crc32_;
  md5_ctx md5_;
  sha1_ctx sha1_;
};

// The SHA-1 of bytes handed to Add, in order.
class Sha1 {
 public:
  Sha1();
  void Add(std::string_view bytes);
  std::string Hex();  // spends the hash

 private:
  sha1_ctx sha1_;
};

}  // namespace zarnel::exporter::archive
