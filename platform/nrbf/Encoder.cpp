#include "nrbf/Encoder.h"

#include <cstdint>
#include <type_traits>

#include "nrbf/Format.h"

namespace tf::nrbf {
namespace {

// The fixed ids BinaryFormatter hands out for a single object: the root
// comes first, its library next, then each referenced array in turn.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;
// The header's HeaderId when the stream carries no call headers.
constexpr int32_t kNoHeaders = -1;

class Writer {
public:
    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Int32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<uint8_t>(u >> shift));
        }
    }
    void Bool(bool b) { Byte(b ? 1 : 0); }
    // LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group
    // first, high bit set on every byte but the last; then the bytes.
    void String(const std::string& s) {
        auto length = static_cast<uint32_t>(s.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        out_ += s;
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

bool IsArray(const Value& v) {
    return std::holds_alternative<Int32Array>(v) || std::holds_alternative<BoolArray>(v);
}

bool IsNull(const Value& v) {
    if (const auto* a = std::get_if<Int32Array>(&v)) {
        return !a->has_value();
    }
    if (const auto* a = std::get_if<BoolArray>(&v)) {
        return !a->has_value();
    }
    return false;
}

// MemberTypeInfo: the member's BinaryTypeEnumeration and, as every kind here
// has one, its PrimitiveTypeEnumeration as additional info.
uint8_t BinaryType(const Value& v) {
    return IsArray(v) ? binary::kPrimitiveArray : binary::kPrimitive;
}

uint8_t PrimitiveType(const Value& v) {
    return std::holds_alternative<int32_t>(v) || std::holds_alternative<Int32Array>(v)
               ? primitive::kInt32
               : primitive::kBoolean;
}

}  // namespace

std::string Encode(const ClassRecord& object, const std::string& libraryName) {
    Writer w;

    // SerializationHeaderRecord (0): root id, header id, version 1.0.
    w.Byte(record::kSerializedStreamHeader);
    w.Int32(kRootId);
    w.Int32(kNoHeaders);
    w.Int32(1);
    w.Int32(0);

    // BinaryLibrary (12): the library the class record points at.
    w.Byte(record::kBinaryLibrary);
    w.Int32(kLibraryId);
    w.String(libraryName);

    // ClassWithMembersAndTypes (5): ClassInfo, MemberTypeInfo, LibraryId.
    w.Byte(record::kClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(object.name);
    w.Int32(static_cast<int32_t>(object.members.size()));
    for (const Member& m : object.members) {
        w.String(m.name);
    }
    for (const Member& m : object.members) {
        w.Byte(BinaryType(m.value));
    }
    for (const Member& m : object.members) {
        w.Byte(PrimitiveType(m.value));
    }
    w.Int32(kLibraryId);

    // Member values: primitives inline (MemberPrimitiveUnTyped), arrays as
    // MemberReference (9) to the records that follow, null arrays as
    // ObjectNull (10).
    int32_t nextId = kFirstArrayId;
    for (const Member& m : object.members) {
        if (const auto* i = std::get_if<int32_t>(&m.value)) {
            w.Int32(*i);
        } else if (const auto* b = std::get_if<bool>(&m.value)) {
            w.Bool(*b);
        } else if (IsNull(m.value)) {
            w.Byte(record::kObjectNull);
        } else {
            w.Byte(record::kMemberReference);
            w.Int32(nextId++);
        }
    }

    // ArraySinglePrimitive (15) for each referenced array, in member order.
    int32_t arrayId = kFirstArrayId;
    for (const Member& m : object.members) {
        if (!IsArray(m.value) || IsNull(m.value)) {
            continue;
        }
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, Int32Array> || std::is_same_v<T, BoolArray>) {
                    w.Byte(record::kArraySinglePrimitive);
                    w.Int32(arrayId++);
                    w.Int32(static_cast<int32_t>(value->size()));
                    if constexpr (std::is_same_v<T, Int32Array>) {
                        w.Byte(primitive::kInt32);
                        for (int32_t v : *value) {
                            w.Int32(v);
                        }
                    } else {
                        w.Byte(primitive::kBoolean);
                        for (bool v : *value) {
                            w.Bool(v);
                        }
                    }
                }
            },
            m.value);
    }

    // MessageEnd (11).
    w.Byte(record::kMessageEnd);
    return w.Take();
}

}  // namespace tf::nrbf
