#include "nrbf/Encoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "NrbfStreams.h"
#include "nrbf/Decoder.h"

namespace tf::nrbf {
namespace {

using test::Bytes;

const std::string kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The progress record of a 3-level game: level 1 done with 3 stars, level 2
// with 2, level 3 open but not played.
ClassRecord ThreeLevels() {
    return test::LevelData(std::vector<int32_t>{3, 2, 0}, 0, std::vector<bool>{true, true, false},
                           false);
}

// Spelled out from the record layouts, little-endian INT32s, 221 bytes.
std::string ThreeLevelsBytes() {
    std::string b;
    // SerializationHeaderRecord (0): RootId 1, HeaderId -1, version 1.0.
    b += Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  //
                0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // BinaryLibrary (12): LibraryId 2, name of 70 = 0x46 bytes.
    b += Bytes({0x0C, 0x02, 0x00, 0x00, 0x00, 0x46});
    b += "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // ClassWithMembersAndTypes (5): ObjectId 1, "LevelData" (9 bytes), 4 members.
    b += Bytes({0x05, 0x01, 0x00, 0x00, 0x00, 0x09});
    b += "LevelData";
    b += Bytes({0x04, 0x00, 0x00, 0x00});
    b += Bytes({0x05}) + "Stars";
    b += Bytes({0x09}) + "highScore";
    b += Bytes({0x06}) + "Levels";
    b += Bytes({0x16}) + "IsGameStartedFirstTime";  // 22 bytes
    // BinaryTypeEnums: PrimitiveArray (7), Primitive (0), PrimitiveArray, Primitive.
    b += Bytes({0x07, 0x00, 0x07, 0x00});
    // AdditionalInfos, one PrimitiveTypeEnum each: Int32 (8), Int32, Boolean (1), Boolean.
    b += Bytes({0x08, 0x08, 0x01, 0x01});
    // LibraryId 2.
    b += Bytes({0x02, 0x00, 0x00, 0x00});
    // Member values: MemberReference (9) to object 3, highScore 0,
    // MemberReference to object 4, IsGameStartedFirstTime false.
    b += Bytes({0x09, 0x03, 0x00, 0x00, 0x00});
    b += Bytes({0x00, 0x00, 0x00, 0x00});
    b += Bytes({0x09, 0x04, 0x00, 0x00, 0x00});
    b += Bytes({0x00});
    // ArraySinglePrimitive (15): ObjectId 3, Length 3, Int32; 3, 2, 0.
    b += Bytes({0x0F, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08});
    b += Bytes({0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // ArraySinglePrimitive (15): ObjectId 4, Length 3, Boolean; true, true, false.
    b += Bytes({0x0F, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01});
    b += Bytes({0x01, 0x01, 0x00});
    // MessageEnd (11).
    b += Bytes({0x0B});
    return b;
}

TEST(NrbfEncoder, ThreeLevelProgressMatchesHandWrittenBytes) {
    const std::string expected = ThreeLevelsBytes();
    ASSERT_EQ(expected.size(), 221u);
    EXPECT_EQ(Encode(ThreeLevels(), kLibrary), expected);

    std::string library;
    auto decoded = Decode(expected, &library);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded, ThreeLevels());
    EXPECT_EQ(library, kLibrary);
}

TEST(NrbfEncoder, FieldEncodings) {
    // Little-endian INT32 values, a null array, and a name of 200 bytes,
    // whose length prefix takes two 7-bit groups: 0xC8 0x01.
    const std::string longName(200, 'x');
    ClassRecord object{"C", {{"a", int32_t{0x01020304}}, {"n", BoolArray{}}, {"m", INT_MIN}}};
    const std::string bytes = Encode(object, longName);
    // Header (17), BinaryLibrary type byte and LibraryId (5), then the prefix.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(22, 2), Bytes({0xC8, 0x01}));
    // Class record: type, id, name "C", count, names, types, infos, library.
    const size_t classAt = 17 + 5 + 2 + 200;
    const size_t valuesAt = classAt + 1 + 4 + 2 + 4 + 3 * 2 + 3 + 3 + 4;
    EXPECT_EQ(bytes.substr(classAt + 17, 6), Bytes({0x00, 0x07, 0x00, 0x08, 0x01, 0x08}));
    EXPECT_EQ(bytes.substr(valuesAt), Bytes({0x04, 0x03, 0x02, 0x01,  // a
                                             0x0A,                    // n: ObjectNull (10)
                                             0x00, 0x00, 0x00, 0x80,  // m
                                             0x0B}));
}

struct RoundTripCase {
    const char* label;
    ClassRecord object;
    std::string library;
};

std::vector<RoundTripCase> RoundTripCases() {
    auto levels = [](size_t n) {
        std::vector<int32_t> stars(n);
        std::vector<bool> open(n);
        for (size_t i = 0; i < n; ++i) {
            stars[i] = static_cast<int32_t>(i % 4);
            open[i] = i % 3 != 2;
        }
        return test::LevelData(stars, 0, open, n % 2 == 1);
    };
    return {
        {"no levels", levels(0), kLibrary},
        {"one level", levels(1), kLibrary},
        {"three levels", levels(3), kLibrary},
        {"sixty levels", levels(60), kLibrary},
        {"null stars", test::LevelData(std::nullopt, 7, std::vector<bool>{true}, false), kLibrary},
        {"null levels", test::LevelData(std::vector<int32_t>{1}, 0, std::nullopt, true), kLibrary},
        {"both null", test::LevelData(std::nullopt, -1, std::nullopt, false), ""},
        {"no members", ClassRecord{"Empty", {}}, "L"},
        {"extreme values and long names",
         ClassRecord{std::string(300, 'N'),
                     {{"min", INT_MIN},
                      {"max", INT_MAX},
                      {"z\xC3\xA9ro", std::vector<int32_t>{INT_MIN, -1, 0, 1, INT_MAX}},
                      {"t", true}}},
         std::string(20000, 'L')},
    };
}

TEST(NrbfEncoder, RoundTrips) {
    for (const RoundTripCase& c : RoundTripCases()) {
        SCOPED_TRACE(c.label);
        std::string library = "not set";
        auto decoded = Decode(Encode(c.object, c.library), &library);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(*decoded, c.object);
        EXPECT_EQ(library, c.library);
    }
}

}  // namespace
}  // namespace tf::nrbf
