// Image-array files: a block of memory of up to 16 MB (normally an ImageBuffer) with a 7-byte
// header, moved through the file layer in pieces of 65520 bytes. And a probe that tells whether
// a file exists by trying to create it as a new file.
//
// File layout: FDh; the segment the block was saved from (2 bytes); 00h; bits 16-23 of the block
// size; bits 0-15 of the size (2 bytes); the block.
#pragma once

#include <cstdint>
#include <string>

namespace keldovar {

// Writes the header and size bytes from segment:offset to the named file, which replaces an
// older one only when it is whole (FileReplacement). Open failures are reported by the file
// layer, nothing is written and the result is false; write failures stop the program with the
// older file as it was.
bool SaveImageArray(const std::string& name, int16_t segment, int16_t offset, int32_t size);

// Reads the block of the named file to segment:offset, at most storageBytes bytes: the storage
// the caller has there. A recorded size beyond that is not read; a file shorter than its
// recorded size leaves the rest of the storage as it was.
void LoadImageArray(const std::string& name, int16_t segment, int16_t offset, int32_t storageBytes);

// Result of ProbeFile.
inline constexpr int16_t kProbeAbsent = 0;        // did not exist (created and removed again)
inline constexpr int16_t kProbeExists = 1;        // the file exists
inline constexpr int16_t kProbeOtherFailure = 2;  // any other failure
inline constexpr int16_t kProbePathNotFound = 3;  // its directory does not exist
int16_t ProbeFile(const std::string& name);

}  // namespace keldovar
