/*
 * Names the one-byte codes that mark record kinds, member types and primitive types in the stream,
 * so that writer and reader agree on them.
 */
#pragma once
// Record, member-type and primitive codes of the MS-NRBF format, shared by the writer and reader.

#include <cstdint>

namespace engine::nrbf::detail {

// These values stand in the stream itself, so they must never be renumbered.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySingleString = 17,
};

enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

enum Primitive : uint8_t {
    kBoolean = 1,
    kInt32 = 8,
    kSingle = 11,
};

// The reader does not rely on this id: it takes the root's id from the stream header.
inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;

}  // namespace engine::nrbf::detail
