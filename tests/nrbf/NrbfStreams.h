/*
 * Builds serialized streams by appending to one string, where each call adds a record or a piece
 * of one and returns the stream for chaining. Nothing is checked along the way: ids, counts and
 * order are the caller's business, which is what lets tests write broken streams. LevelDataTypes
 * and LevelData describe the same sample class, once as declared types and once as the decoded
 * result.
 */
#pragma once

// Test helpers: byte strings spelled out by hand and a record-by-record
// assembler that knows the published record layouts but shares nothing with
// the encoder, so decoder tests can build streams the encoder never writes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/ClassRecord.h"

namespace tf::nrbf::test {

// Each number is one byte.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// A member's declared type: BinaryTypeEnumeration and PrimitiveTypeEnumeration.
struct MemberType {
    std::string name;
    // Kept as plain numbers so that a test can declare a kind that does not exist, such as 8.
    int binaryType;
    int primitiveType;
};

inline MemberType Int32Member(std::string name) {
    return {std::move(name), 0, 8};
}
inline MemberType BoolMember(std::string name) {
    return {std::move(name), 0, 1};
}
inline MemberType Int32ArrayMember(std::string name) {
    return {std::move(name), 7, 8};
}
inline MemberType BoolArrayMember(std::string name) {
    return {std::move(name), 7, 1};
}

// Methods return a reference to the stream itself, so a chain begun on a temporary must be copied
// or used up within the same statement.
class Stream {
public:
    Stream& U8(int b) {
        out_.push_back(static_cast<char>(b));
        return *this;
    }
    Stream& I32(int32_t v) {
        // Shifting the unsigned form gives the two's complement bytes, lowest first: -7 becomes F9
        // FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        return U8(u & 0xFF).U8((u >> 8) & 0xFF).U8((u >> 16) & 0xFF).U8(u >> 24);
    }
    Stream& Str(std::string_view s) {
        size_t n = s.size();
        // The length goes out seven bits at a time, lowest group first, with the top bit set while
        // more follow. 300 gives AC 02: 300 & 0x7F is 0x2C, plus 0x80, then 300 >> 7 is 2. Lengths
        // below 128, zero included, take one byte.
        while (n >= 0x80) {
            U8(static_cast<int>(0x80 | (n & 0x7F)));
            n >>= 7;
        }
        U8(static_cast<int>(n));
        out_ += s;
        return *this;
    }
    Stream& Raw(std::string_view bytes) {
        out_ += bytes;
        return *this;
    }

    Stream& Header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
        return U8(0).I32(root).I32(-1).I32(major).I32(minor);
    }
    Stream& Library(int32_t id, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }
    // ClassWithMembersAndTypes up to its LibraryId; member values follow.
    Stream& Class(int32_t id, std::string_view name, const std::vector<MemberType>& members,
                  int32_t library) {
        U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        // Names, kinds and primitive types go out as three separate runs, not member by member,
        // hence the three loops.
        for (const MemberType& m : members) {
            Str(m.name);
        }
        for (const MemberType& m : members) {
            U8(m.binaryType);
        }
        for (const MemberType& m : members) {
            // Only primitives (0) and primitive arrays (7) get this extra byte; for other kinds
            // primitiveType is ignored.
            if (m.binaryType == 0 || m.binaryType == 7) {
                U8(m.primitiveType);
            }
        }
        return I32(library);
    }
    Stream& Ref(int32_t id) { return U8(9).I32(id); }
    Stream& Null() { return U8(10); }
    Stream& Int32Array(int32_t id, const std::vector<int32_t>& values) {
        U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(8);
        for (int32_t v : values) {
            I32(v);
        }
        return *this;
    }
    // Takes ints instead of bools so that a test can store an invalid element such as 7.
    Stream& BoolArray(int32_t id, const std::vector<int>& values) {
        U8(15).I32(id).I32(static_cast<int32_t>(values.size())).U8(1);
        for (int v : values) {
            U8(v);
        }
        return *this;
    }
    Stream& End() { return U8(11); }

    // Refers to the stream's own buffer, so it is valid only as long as the stream is.
    const std::string& str() const { return out_; }

private:
    std::string out_;
};

// Names and kinds must stay in step with LevelData() below, or decoded streams no longer equal the
// expected record.
inline std::vector<MemberType> LevelDataTypes() {
    return {Int32ArrayMember("Stars"), Int32Member("highScore"), BoolArrayMember("Levels"),
            BoolMember("IsGameStartedFirstTime")};
}

// Passing std::nullopt for an array makes that member null, while an empty vector makes it an
// array of length 0.
inline ClassRecord LevelData(Int32Array stars, int32_t highScore, BoolArray levels, bool first) {
    return {"LevelData",
            {{"Stars", std::move(stars)},
             {"highScore", highScore},
             {"Levels", std::move(levels)},
             {"IsGameStartedFirstTime", first}}};
}

}  // namespace tf::nrbf::test
