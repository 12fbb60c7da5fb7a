/*
 * Feeds the decoder byte streams put together record by record and checks both what it returns and
 * what its errors say. One table holds streams that must decode to a given ClassRecord, another
 * holds broken ones with the message each must give. Two sweeps follow, one cutting an encoded
 * stream at each length and one overwriting single bytes. The small builders at the top share
 * object ids, so ClassPart, Values and Arrays only make a complete message when used together. The
 * sweeps also call Encode, so a failure there can come from either side.
 */
#include "nrbf/Decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "NrbfStreams.h"
#include "nrbf/Encoder.h"

namespace tf::nrbf {
namespace {

using test::BoolArrayMember;
using test::BoolMember;
using test::Bytes;
using test::Int32ArrayMember;
using test::Int32Member;
using test::LevelDataTypes;
using test::MemberType;
using test::Stream;

// What Valid() must decode to. It has to agree with the literals in Values() and Arrays(): stars 3
// and 2, high score 5, levels true and false, flag true.
ClassRecord Expected() {
    return test::LevelData(std::vector<int32_t>{3, 2}, 5, std::vector<bool>{true, false}, true);
}

// Header, library 2, class 1 with values (Stars -> 3, Levels -> 4), arrays,
// end: the order a BinaryFormatter writes.
Stream ClassPart(int32_t library = 2) {
    // Ends right after the library id, so the member values must be the next thing in the stream.
    // Passing a library other than 2 gives a class whose library was never declared.
    return Stream().Class(1, "LevelData", LevelDataTypes(), library);
}
Stream Values() {
    // One value per member in the order of LevelDataTypes(): a reference to array 3, the plain
    // number 5, a reference to array 4 and a one-byte boolean. Plain values have no record type
    // byte in front, so a change in the member order changes how these bytes are read.
    return Stream().Ref(3).I32(5).Ref(4).U8(1);
}
Stream Arrays() {
    // The ids 3 and 4 are the ones Values() refers to, and the element types must fit the members:
    // Int32 for Stars, Boolean for Levels.
    return Stream().Int32Array(3, {3, 2}).BoolArray(4, {1, 0});
}
std::string Valid() {
    return Stream()
        .Header()
        .Library(2)
        .Raw(ClassPart().str())
        .Raw(Values().str())
        .Raw(Arrays().str())
        .End()
        .str();
}

TEST(NrbfDecoder, AcceptsEveryRecordOrderTheFormatAllows) {
    struct Case {
        const char* label;
        std::string bytes;
        ClassRecord expected;
    };
    // Ids only tie records together and do not show up in the result, so the row with ids 40, -7,
    // 8 and 1000 still expects Expected(). Arrays may come before or after the class that refers
    // to them. A null run covers consecutive members: record 13 has a one-byte count and record 14
    // a four-byte one, and in the first of these rows a run of 2 fills a and b, after which -4 is
    // read for c. Int32Array{} in an expected record is a null array, which differs from the empty
    // vector in the last row.
    const std::vector<Case> cases = {
        {"writer order", Valid(), Expected()},
        {"arrays in reverse order",
         Stream()
             .Header()
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .BoolArray(4, {1, 0})
             .Int32Array(3, {3, 2})
             .End()
             .str(),
         Expected()},
        {"arrays before the class",
         Stream()
             .Header()
             .Raw(Arrays().str())
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .End()
             .str(),
         Expected()},
        {"a library between member values",
         Stream()
             .Header()
             .Library(2)
             .Raw(ClassPart().str())
             .Ref(3)
             .I32(5)
             .Library(9, "Other")
             .Ref(4)
             .U8(1)
             .Raw(Arrays().str())
             .End()
             .str(),
         Expected()},
        {"other ids",
         Stream()
             .Header(40)
             .Library(-7)
             .Class(40, "LevelData", LevelDataTypes(), -7)
             .Ref(8)
             .I32(5)
             .Ref(1000)
             .U8(1)
             .BoolArray(1000, {1, 0})
             .Int32Array(8, {3, 2})
             .End()
             .str(),
         Expected()},
        {"ObjectNullMultiple256 (13) over two members",
         Stream()
             .Header()
             .Library(2)
             .Class(1, "P", {Int32ArrayMember("a"), BoolArrayMember("b"), Int32Member("c")}, 2)
             .U8(13)
             .U8(2)
             .I32(-4)
             .End()
             .str(),
         ClassRecord{"P", {{"a", Int32Array{}}, {"b", BoolArray{}}, {"c", -4}}}},
        {"ObjectNullMultiple (14) over two members",
         Stream()
             .Header()
             .Library(2)
             .Class(1, "P", {BoolMember("c"), Int32ArrayMember("a"), BoolArrayMember("b")}, 2)
             .U8(0)
             .U8(14)
             .I32(2)
             .End()
             .str(),
         ClassRecord{"P", {{"c", false}, {"a", Int32Array{}}, {"b", BoolArray{}}}}},
        {"empty arrays",
         Stream()
             .Header()
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .Int32Array(3, {})
             .BoolArray(4, {})
             .End()
             .str(),
         test::LevelData(std::vector<int32_t>{}, 5, std::vector<bool>{}, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The result may be dereferenced only once it is known to hold a value, hence ASSERT here.
        // It leaves the whole test at the first bad row, so later rows are not tried; the trace
        // label tells which one it was.
        auto decoded = Decode(c.bytes);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(*decoded, c.expected);
    }
}

TEST(NrbfDecoder, RejectsMalformedStreams) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* error;  // expected part of the message
    };
    // Messages count records and bytes from 0, and each inline member value counts as a record.
    // Here the header is 0, the library 1, the class 2, the four values 3 to 6, the arrays 7 and
    // 8, and the end 9. That end sits at byte 148: 17 for the header, 9 for the library, 77 for
    // the class, 15 for the values, then 18 and 12 for the arrays.
    const std::string valid = Valid();
    // The tail starts at byte 103, where the first member value is expected. A case about arrays
    // must therefore supply all four values first, mostly through Values().
    auto withTail = [&](std::string tail) {
        return Stream().Header().Library(2).Raw(ClassPart().str()).Raw(tail).str();
    };
    // For cases that need their own member table. With an empty rest the stream stops after the
    // library id, so the expected error has to come from the table itself and not from reading
    // values.
    auto withClass = [](std::vector<MemberType> members, std::string rest) {
        return Stream().Header().Library(2).Class(1, "C", members, 2).Raw(rest).str();
    };
    // Rows without End() expect an error that is found while reading; a decoder that put the check
    // off would run out of bytes and report truncation instead. Dangling, shared and unreferenced
    // arrays do have an End(), because an array may still follow the class and only a finished
    // stream settles the matter. Declared sizes are held against the bytes left, as with
    // 2147483647 elements and 0 bytes. The length prefix FF FF FF FF 07 is 2147483647 and still
    // counts as a length, while a last byte of 08 sets bit 31 and makes the prefix itself bad.
    const std::vector<Case> cases = {
        {"empty", "", "nrbf: record 0 at byte 0: truncated"},
        {"no header", Stream().Library(2).str(),
         "record 0 at byte 0: expected the serialization header (0), found record type 12"},
        {"version 2.0", Stream().Header(1, 2, 0).End().str(), "unsupported format version 2.0"},
        {"root id 0", Stream().Header(0).End().str(), "root id 0"},
        {"unknown record type", Stream().Header().U8(22).str(),
         "nrbf: record 1 at byte 17: unexpected record type 22"},
        {"null outside a member", Stream().Header().Null().str(), "unexpected record type 10"},
        {"garbage after the end", valid + "x",
         "record 9 at byte 148: 1 bytes of trailing data after the message end"},
        {"missing end", valid.substr(0, valid.size() - 1), "record 9 at byte 148: truncated"},
        {"no class", Stream().Header().Library(2).End().str(), "no class record"},
        {"root is an array",
         Stream()
             .Header(3)
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .Raw(Arrays().str())
             .End()
             .str(),
         "root object 3 is an array, not a class"},
        {"root never defined",
         Stream()
             .Header(6)
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .Raw(Arrays().str())
             .End()
             .str(),
         "root object 6 is not defined"},
        {"huge array",
         withTail(Values().Raw(Bytes({15, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8})).str()),
         "array 3 declares 2147483647 elements but only 0 bytes remain"},
        {"huge boolean array",
         withTail(Values().Raw(Bytes({15, 3, 0, 0, 0, 0x00, 0x00, 0x00, 0x80, 1})).str()),
         "array 3 has negative length -2147483648"},
        {"huge member count",
         Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(0x7FFFFFFF).End().str(),
         "member count 2147483647 does not fit"},
        {"negative member count", Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(-1).str(),
         "negative member count -1"},
        {"huge string",
         Stream().Header().U8(12).I32(2).Raw(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})).str(),
         "library name is 2147483647 bytes long but only 0 bytes remain"},
        {"length prefix over 31 bits",
         Stream().Header().U8(12).I32(2).Raw(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08})).str(),
         "bad length prefix of library name"},
        {"duplicate library", Stream().Header().Library(2).Library(2).str(),
         "record 2 at byte 26: duplicate library id 2"},
        {"undefined library", Stream().Header().Library(2).Raw(ClassPart(5).str()).str(),
         "class 'LevelData' names library 5, which no earlier record defines"},
        {"duplicate array id",
         withTail(Values().Int32Array(3, {3, 2}).BoolArray(3, {1, 0}).End().str()),
         "duplicate object id 3"},
        {"array id of the class", withTail(Values().Int32Array(1, {}).str()),
         "duplicate object id 1"},
        {"dangling reference",
         withTail(Stream().Ref(3).I32(5).Ref(7).U8(1).Int32Array(3, {1}).End().str()),
         "member 'Levels' refers to object 7, which the stream never defines"},
        {"reference to the class",
         withTail(Stream().Ref(3).I32(5).Ref(1).U8(1).Int32Array(3, {1}).End().str()),
         "refers to object 1, the class itself"},
        {"reference 0", withTail(Stream().Ref(0).str()), "refers to object 0"},
        {"shared array",
         withTail(Stream().Ref(3).I32(5).Ref(3).U8(1).Int32Array(3, {}).End().str()),
         "object 3 is referenced by both 'Stars' and 'Levels'"},
        {"unreferenced array", withTail(Values().Raw(Arrays().str()).BoolArray(5, {}).End().str()),
         "array 5 is not referenced by any member"},
        {"array of the wrong element type",
         withTail(Values().BoolArray(3, {1}).BoolArray(4, {1, 0}).End().str()),
         "member 'Stars' is an Int32 array but object 3 is a Boolean array"},
        {"array of an unsupported type",
         withTail(Values().Raw(Bytes({15, 3, 0, 0, 0, 1, 0, 0, 0, 9})).str()),
         "array 3 has element type Int64 (9)"},
        {"Int64 member", withClass({{"highScore", 0, 9}}, ""),
         "member 'highScore' has primitive type Int64 (9)"},
        {"string member", withClass({{"name", 1, 0}}, ""), "member 'name' is of kind String (1)"},
        {"class member", withClass({{"next", 4, 0}}, ""), "member 'next' is of kind Class (4)"},
        {"unknown member kind", withClass({{"x", 8, 0}}, ""), "member 'x' is of kind unknown (8)"},
        {"duplicate member names", withClass({Int32Member("a"), BoolMember("a")}, ""),
         "duplicate member name 'a'"},
        {"boolean 2", withTail(Stream().Ref(3).I32(5).Ref(4).U8(2).str()),
         "invalid boolean value 2"},
        {"boolean 7 in an array", withTail(Values().Int32Array(3, {}).BoolArray(4, {1, 7}).str()),
         "invalid boolean value 7"},
        {"primitive record for an array member", withTail(Stream().U8(8).str()),
         "member 'Stars' (Int32 array) expects a reference or null, found record type 8"},
        {"null run too long", withClass({Int32ArrayMember("a")}, Stream().U8(13).U8(2).str()),
         "a run of 2 nulls at member 'a', with 1 members left"},
        {"empty null run", withClass({Int32ArrayMember("a")}, Stream().U8(14).I32(0).str()),
         "a run of 0 nulls"},
        {"null over a primitive",
         withClass({Int32ArrayMember("a"), BoolMember("b")}, Stream().U8(13).U8(2).str()),
         "a null for member 'b', which is Boolean"},
        {"second class",
         Stream()
             .Header()
             .Library(2)
             .Raw(ClassPart().str())
             .Raw(Values().str())
             .Class(5, "LevelData", {}, 2)
             .str(),
         "a second class record (object 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto decoded = Decode(c.bytes);
        ASSERT_FALSE(decoded);
        // A substring match, so rows can leave out the position where it does not matter; rows
        // that spell out the record and byte pin those down as well.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

TEST(NrbfDecoder, EveryTruncationIsReported) {
    // Encoded rather than assembled, with a long library name and three elements per array, so
    // that cuts also fall inside a string and inside array data. Whatever message those places
    // give must contain the word "truncated" too.
    const std::string valid =
        Encode(test::LevelData(std::vector<int32_t>{1, 2, 3}, 9,
                               std::vector<bool>{true, false, true}, false),
               "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Stops one short of the full size: the longest prefix lacks just the end record and must
    // still fail, while the whole stream would decode.
    for (size_t n = 0; n < valid.size(); ++n) {
        auto decoded = Decode(std::string_view(valid).substr(0, n));
        ASSERT_FALSE(decoded) << "decoded a prefix of " << n << " bytes";
        EXPECT_NE(decoded.error.find("truncated"), std::string::npos) << n << ": " << decoded.error;
    }
}

// Every single-byte change of a valid file either decodes to something that
// encodes and decodes back to itself, or fails with a message.
TEST(NrbfDecoder, SingleByteCorruptionsNeverBreakIt) {
    const std::string valid = Valid();
    for (size_t at = 0; at < valid.size(); ++at) {
        // The values take in zero, small numbers that can pass for types, counts or ids, and both
        // sides of the sign bit. Some changes leave a readable stream: byte 108 is the low byte of
        // the high score, and 0x80 there turns 5 into 128. A value may also equal the byte it
        // replaces, which leaves the stream valid.
        for (int value : {0x00, 0x01, 0x07, 0x7F, 0x80, 0xFF}) {
            std::string bytes = valid;
            bytes[at] = static_cast<char>(value);
            // Handed on to Encode below, so that a stream with a changed library name is written
            // again with that name.
            std::string library;
            auto decoded = Decode(bytes, &library);
            if (!decoded) {
                // rfind from position 0 matches only at the start, so this checks that the message
                // begins with the prefix. Nothing is left to encode for a rejected stream, and the
                // loop moves on.
                EXPECT_EQ(decoded.error.rfind("nrbf: ", 0), 0u) << decoded.error;
                continue;
            }
            auto again = Decode(Encode(*decoded, library));
            ASSERT_TRUE(again) << "byte " << at << " = " << value << ": " << again.error;
            // Compares the two decoded records and not the bytes, since the encoder may choose
            // other ids or another record order than the changed stream had.
            EXPECT_EQ(*again, *decoded) << "byte " << at << " = " << value;
        }
    }
}

}  // namespace
}  // namespace tf::nrbf
