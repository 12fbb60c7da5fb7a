/*
 * Decodes a byte stream into one ClassRecord in a single forward pass, then links arrays to the
 * members that refer to them. The steps run in a fixed order: header, records up to the message
 * end, then Resolve, and the first failure stops the run with its message in error_. An array may
 * come after the class, so an array member first gets a typed null and a pending Reference, while
 * the array contents wait in arrays_ under their id. Resolve moves those contents into the members
 * and refuses a wrong root and missing, shared, mistyped or unreferenced arrays.
 */
#include "nrbf/Decoder.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "nrbf/Format.h"

namespace tf::nrbf {
namespace {

// The member kinds this reader understands.
enum class Kind { Int32, Bool, Int32Array, BoolArray };

// These are the kinds that may be null; a null run over an Int32 or Bool member is refused.
bool IsArrayKind(Kind k) {
    return k == Kind::Int32Array || k == Kind::BoolArray;
}

// Wording for error messages. The views point at string literals, so they stay valid after the
// call.
std::string_view KindName(Kind k) {
    switch (k) {
        case Kind::Int32:
            return "Int32";
        case Kind::Bool:
            return "Boolean";
        case Kind::Int32Array:
            return "Int32 array";
        case Kind::BoolArray:
            return "Boolean array";
    }
    return "unknown";
}

// An ArraySinglePrimitive record waiting for the member that refers to it.
struct ArrayObject {
    Value value;  // an engaged Int32Array or BoolArray
    // Set together with value and compared in Resolve with the kind the member declared.
    Kind kind;
    // Kept so that the error for a second reference can name both members.
    std::string referencedBy;  // name of the member that took it, once resolved
    bool referenced = false;
};

// A MemberReference (9) seen in the class's values, resolved once the whole
// stream is read, since the array may come later.
struct Reference {
    // An index into the class's members, which is also the index into the kinds read for them.
    size_t member;
    int32_t id;
};

// Holds the state of one decode. Run moves the error or the finished object out, so an instance
// serves for one run.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

    Result<ClassRecord> Run(std::string* libraryName) {
        // Short-circuiting matters here: a later step relies on the state the earlier ones left,
        // and error_ keeps the message of the step that failed.
        if (!ReadHeader() || !ReadBody() || !Resolve()) {
            return Result<ClassRecord>::Fail(std::move(error_));
        }
        // ReadClass has already checked that this id is in the map, so the lookup finds an
        // existing name. On failure the caller's string is left untouched.
        if (libraryName) {
            *libraryName = libraries_[classLibrary_];
        }
        return Result<ClassRecord>::Ok(std::move(*object_));
    }

private:
    // --- errors -----------------------------------------------------------

    // Records an error about the record being read; always false.
    bool Fail(const std::string& message) {
        error_ = "nrbf: record " + std::to_string(record_) + " at byte " +
                 std::to_string(recordStart_) + ": " + message;
        return false;
    }
    // Records an error about the stream as a whole; always false.
    bool FailStream(const std::string& message) {
        // Gives no record or byte position, because Resolve runs after reading ends, when record_
        // and recordStart_ still describe the last record.
        error_ = "nrbf: " + message;
        return false;
    }

    // --- primitive reads (each false after recording an error) -----------

    size_t Remaining() const { return bytes_.size() - pos_; }

    // Reads go through this check or the length check in String before they move pos_, which keeps
    // pos_ within the data and the subtraction in Remaining from wrapping.
    bool Need(size_t n) {
        if (Remaining() >= n) {
            return true;
        }
        return Fail("truncated (needs " + std::to_string(n) + " bytes at byte " +
                    std::to_string(pos_) + ", " + std::to_string(Remaining()) + " left)");
    }
    bool Byte(uint8_t& out) {
        if (!Need(1)) {
            return false;
        }
        out = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Int32(int32_t& out) {
        if (!Need(4)) {
            return false;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            // Low byte first: 01 02 00 00 gives 1 + (2 << 8) = 513. The inner cast to uint8_t
            // stops a char of 0x80 or more from being sign-extended over the higher bits.
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
        }
        out = static_cast<int32_t>(u);
        return true;
    }
    bool Bool(bool& out) {
        // Taken before Byte advances pos_, so the error points at the bad byte and not at the one
        // after it.
        const size_t at = pos_;
        uint8_t b = 0;
        if (!Byte(b)) {
            return false;
        }
        // Just 0 and 1 are accepted; treating other values as true would hide a stream that has
        // gone out of step.
        if (b > 1) {
            return Fail("invalid boolean value " + std::to_string(b) + " at byte " +
                        std::to_string(at));
        }
        out = b == 1;
        return true;
    }
    // LengthPrefixedString: 1 to 5 bytes of 7-bit length groups, low first;
    // a fifth byte may only carry the top 3 bits of a 31-bit length.
    bool String(std::string& out, std::string_view what) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!Byte(b)) {
                return false;
            }
            // Also ends the loop: a fifth byte with its high bit set is above 0x07, so no sixth
            // byte is read and the shift stays at 28 or less.
            if (i == 4 && b > 0x07) {
                return Fail("bad length prefix of " + std::string(what));
            }
            // The low seven bits carry the length. For bytes AC 02 this gives 0x2C = 44, then 2 <<
            // 7 = 256, so the length is 300.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        // Checked before the copy, since substr would quietly return a shorter string if the
        // length ran past the end.
        if (length > Remaining()) {
            return Fail("truncated: " + std::string(what) + " is " + std::to_string(length) +
                        " bytes long but only " + std::to_string(Remaining()) + " bytes remain");
        }
        out.assign(bytes_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // --- records ------------------------------------------------------------

    // Starts the next record at the current byte.
    void BeginRecord() {
        // The first call leaves record_ at 0 for the header. The header takes 17 bytes (a type
        // byte and four Int32 values), so the next call starts record 1 at byte 17.
        if (started_) {
            ++record_;
        }
        started_ = true;
        recordStart_ = pos_;
    }
    // Starts the record before reading its type, so a stream that stops here is reported at the
    // new record's number and position.
    bool RecordType(uint8_t& type) {
        BeginRecord();
        return Byte(type);
    }

    // SerializationHeaderRecord (0): must open the stream.
    bool ReadHeader() {
        uint8_t type = 0;
        if (!RecordType(type)) {
            return false;
        }
        if (type != record::kSerializedStreamHeader) {
            return Fail("expected the serialization header (0), found record type " +
                        std::to_string(type));
        }
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!Int32(rootId_) || !Int32(headerId) || !Int32(major) || !Int32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return Fail("unsupported format version " + std::to_string(major) + "." +
                        std::to_string(minor));
        }
        // Checked early because references must be positive too; Resolve later compares this id
        // with the class's own.
        if (rootId_ <= 0) {
            return Fail("root id " + std::to_string(rootId_) + " does not name an object");
        }
        return true;
    }

    // Everything after the header up to and including MessageEnd (11).
    bool ReadBody() {
        // Just the message end leaves this loop with success. Data that runs out before it fails
        // in RecordType as truncated.
        for (;;) {
            uint8_t type = 0;
            if (!RecordType(type)) {
                return false;
            }
            switch (type) {
                case record::kBinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    break;
                case record::kClassWithMembersAndTypes:
                    if (!ReadClass()) {
                        return false;
                    }
                    break;
                case record::kArraySinglePrimitive:
                    if (!ReadArray()) {
                        return false;
                    }
                    break;
                case record::kMessageEnd:
                    // Remaining bytes would mean the stream was not understood as a whole, so they
                    // are an error even though the object is complete.
                    if (Remaining() > 0) {
                        return Fail(std::to_string(Remaining()) +
                                    " bytes of trailing data after the message end");
                    }
                    return true;
                default:
                    return Fail("unexpected record type " + std::to_string(type));
            }
        }
    }

    // BinaryLibrary (12): LibraryId, LibraryName.
    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!Int32(id) || !String(name, "library name")) {
            return false;
        }
        // emplace leaves an existing entry alone and reports false, so a repeated id cannot
        // replace a name the class may already use.
        if (!libraries_.emplace(id, std::move(name)).second) {
            return Fail("duplicate library id " + std::to_string(id));
        }
        return true;
    }

    // The class and the arrays share one id space, so a new id is compared with both. A negative
    // id passes here, but the root and references must be positive, so Resolve refuses the object
    // that carries it.
    bool CheckNewObjectId(int32_t id) {
        if (id == 0) {
            return Fail("object id 0 is not allowed");
        }
        // objectId_ means something only once object_ is set, hence the test on object_ first.
        if ((object_ && id == objectId_) || arrays_.count(id)) {
            return Fail("duplicate object id " + std::to_string(id));
        }
        return true;
    }

    // ClassWithMembersAndTypes (5): ClassInfo (ObjectId, Name, MemberCount,
    // MemberNames), MemberTypeInfo (BinaryTypeEnums, AdditionalInfos),
    // LibraryId; then one value per member.
    bool ReadClass() {
        int32_t id = 0;
        std::string name;
        int32_t count = 0;
        if (!Int32(id) || !String(name, "class name") || !Int32(count)) {
            return false;
        }
        // Checked after the id has been read so that the message can name the second object.
        if (object_) {
            return Fail("a second class record (object " + std::to_string(id) +
                        "); only one object of class type is supported");
        }
        if (!CheckNewObjectId(id)) {
            return false;
        }
        // Each member takes at least a one-byte name prefix and a type byte.
        if (count < 0) {
            return Fail("negative member count " + std::to_string(count));
        }
        // Guards the resize below against a huge count in a short stream. With 9 bytes left the
        // limit is 9 / 2 = 4, so a count of 5 is refused before memory is allocated.
        if (static_cast<size_t>(count) > Remaining() / 2) {
            return Fail("truncated: member count " + std::to_string(count) + " does not fit the " +
                        std::to_string(Remaining()) + " bytes left");
        }
        ClassRecord object;
        object.name = std::move(name);
        object.members.resize(static_cast<size_t>(count));
        // Holds views into the member names. The vector already has its final size and the names
        // are read before the first insert, so the strings do not move or change while the views
        // are used.
        std::set<std::string_view> seen;
        for (Member& m : object.members) {
            if (!String(m.name, "member name")) {
                return false;
            }
        }
        for (const Member& m : object.members) {
            if (!seen.insert(m.name).second) {
                return Fail("duplicate member name '" + m.name + "'");
            }
        }
        // The type bytes come as one block ahead of the additional infos, so they are collected
        // first and matched with their infos by index below.
        std::vector<uint8_t> binaryTypes(object.members.size());
        for (uint8_t& t : binaryTypes) {
            if (!Byte(t)) {
                return false;
            }
        }
        std::vector<Kind> kinds(object.members.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (!ReadMemberType(object.members[i].name, binaryTypes[i], kinds[i])) {
                return false;
            }
        }
        int32_t library = 0;
        if (!Int32(library)) {
            return false;
        }
        // The library must come before the class, so Run can later look up its name without a
        // further check.
        if (!libraries_.count(library)) {
            return Fail("class '" + object.name + "' names library " + std::to_string(library) +
                        ", which no earlier record defines");
        }
        // Stored before the values are read, because ReadMemberValues writes through object_. If a
        // value then fails, Run returns the error and the partly filled object is dropped.
        objectId_ = id;
        classLibrary_ = library;
        object_ = std::move(object);
        return ReadMemberValues(kinds);
    }

    // The additional info of one member type: a PrimitiveTypeEnumeration for
    // Primitive (0) and PrimitiveArray (7); other kinds are not supported.
    bool ReadMemberType(const std::string& member, uint8_t binaryType, Kind& kind) {
        // Must be tested before the next byte is read: that byte is a primitive type just for
        // these two kinds, and other kinds would put the reader out of step.
        if (binaryType != binary::kPrimitive && binaryType != binary::kPrimitiveArray) {
            return Fail("member '" + member + "' is of kind " +
                        std::string(BinaryTypeName(binaryType)) + " (" +
                        std::to_string(binaryType) +
                        "); only primitives and primitive arrays are supported");
        }
        uint8_t prim = 0;
        if (!Byte(prim)) {
            return false;
        }
        const bool array = binaryType == binary::kPrimitiveArray;
        if (prim == primitive::kInt32) {
            kind = array ? Kind::Int32Array : Kind::Int32;
        } else if (prim == primitive::kBoolean) {
            kind = array ? Kind::BoolArray : Kind::Bool;
        } else {
            return Fail("member '" + member + "' has primitive type " +
                        std::string(PrimitiveTypeName(prim)) + " (" + std::to_string(prim) +
                        "); only Int32 and Boolean are supported");
        }
        return true;
    }

    // Builds an array null that still carries its element type, which Resolve reads back. Callers
    // pass array kinds; another kind would come out as a Boolean array.
    static Value NullOf(Kind k) {
        return k == Kind::Int32Array ? Value{Int32Array{}} : Value{BoolArray{}};
    }

    // Member values in member order: MemberPrimitiveUnTyped for primitives;
    // for arrays a MemberReference (9), ObjectNull (10) or a run of nulls
    // (13, 14), any of them possibly preceded by BinaryLibrary (12) records.
    bool ReadMemberValues(const std::vector<Kind>& kinds) {
        std::vector<Member>& members = object_->members;
        size_t i = 0;
        // i moves on only when a member has its value or its reference. A library record leaves it
        // unchanged, so the next record is read for the same member.
        while (i < kinds.size()) {
            const Kind kind = kinds[i];
            Member& m = members[i];
            if (kind == Kind::Int32) {
                // An untyped primitive has no type byte, so the record is started by hand to give
                // this value its own number and position in errors.
                BeginRecord();
                int32_t v = 0;
                if (!Int32(v)) {
                    return false;
                }
                m.value = v;
                ++i;
                continue;
            }
            if (kind == Kind::Bool) {
                BeginRecord();
                bool v = false;
                if (!Bool(v)) {
                    return false;
                }
                m.value = v;
                ++i;
                continue;
            }
            uint8_t type = 0;
            if (!RecordType(type)) {
                return false;
            }
            switch (type) {
                case record::kBinaryLibrary:
                    if (!ReadLibrary()) {
                        return false;
                    }
                    break;
                case record::kMemberReference: {
                    int32_t id = 0;
                    if (!Int32(id)) {
                        return false;
                    }
                    if (id <= 0) {
                        return Fail("member '" + m.name + "' refers to object " +
                                    std::to_string(id) + "; references must be positive");
                    }
                    m.value = NullOf(kind);  // filled in by Resolve
                    // References are stored in member order, so when two members share an array,
                    // the error names the earlier one as its first user.
                    references_.push_back({i, id});
                    ++i;
                    break;
                }
                case record::kObjectNull:
                    m.value = NullOf(kind);
                    ++i;
                    break;
                case record::kObjectNullMultiple256:
                case record::kObjectNullMultiple: {
                    int32_t n = 0;
                    // The two forms differ in the width of the count: one byte here, an Int32
                    // otherwise.
                    if (type == record::kObjectNullMultiple256) {
                        uint8_t small = 0;
                        if (!Byte(small)) {
                            return false;
                        }
                        n = small;
                    } else if (!Int32(n)) {
                        return false;
                    }
                    // The run includes the current member. With 5 members and i = 2, at most 3
                    // nulls fit; a count of 0 is refused too, as it would fill no member.
                    if (n < 1 || static_cast<size_t>(n) > kinds.size() - i) {
                        return Fail("a run of " + std::to_string(n) + " nulls at member '" +
                                    m.name + "', with " + std::to_string(kinds.size() - i) +
                                    " members left");
                    }
                    // Checks and fills each member with its own kind, since a run may cross Int32
                    // and Boolean arrays. The loop leaves i at the first member after the run.
                    for (size_t end = i + static_cast<size_t>(n); i < end; ++i) {
                        if (!IsArrayKind(kinds[i])) {
                            return Fail("a null for member '" + members[i].name + "', which is " +
                                        std::string(KindName(kinds[i])));
                        }
                        members[i].value = NullOf(kinds[i]);
                    }
                    break;
                }
                default:
                    return Fail("member '" + m.name + "' (" + std::string(KindName(kind)) +
                                ") expects a reference or null, found record type " +
                                std::to_string(type));
            }
        }
        return true;
    }

    // ArraySinglePrimitive (15): ArrayInfo (ObjectId, Length), the
    // PrimitiveTypeEnumeration, then Length untyped values.
    bool ReadArray() {
        int32_t id = 0;
        int32_t length = 0;
        uint8_t prim = 0;
        if (!Int32(id) || !Int32(length) || !Byte(prim)) {
            return false;
        }
        if (!CheckNewObjectId(id)) {
            return false;
        }
        if (prim != primitive::kInt32 && prim != primitive::kBoolean) {
            return Fail("array " + std::to_string(id) + " has element type " +
                        std::string(PrimitiveTypeName(prim)) + " (" + std::to_string(prim) +
                        "); only Int32 and Boolean are supported");
        }
        // Bytes one element takes in the stream. The 64-bit type matters for the product below:
        // the largest length, 2147483647, times 4 does not fit in 32 bits.
        const uint64_t size = prim == primitive::kInt32 ? 4 : 1;
        if (length < 0) {
            return Fail("array " + std::to_string(id) + " has negative length " +
                        std::to_string(length));
        }
        // Done before the vectors are allocated, so a false length cannot request more elements
        // than the data can hold. A length of 0 passes and gives an empty array, which is not
        // null.
        if (static_cast<uint64_t>(length) * size > Remaining()) {
            return Fail("truncated: array " + std::to_string(id) + " declares " +
                        std::to_string(length) + " elements but only " +
                        std::to_string(Remaining()) + " bytes remain");
        }
        ArrayObject array;
        if (prim == primitive::kInt32) {
            std::vector<int32_t> values(static_cast<size_t>(length));
            for (int32_t& v : values) {
                if (!Int32(v)) {
                    return false;
                }
            }
            array.value = Int32Array{std::move(values)};
            array.kind = Kind::Int32Array;
        } else {
            std::vector<bool> values(static_cast<size_t>(length));
            for (size_t k = 0; k < values.size(); ++k) {
                bool v = false;
                if (!Bool(v)) {
                    return false;
                }
                values[k] = v;
            }
            array.value = BoolArray{std::move(values)};
            array.kind = Kind::BoolArray;
        }
        // CheckNewObjectId has ruled out an existing entry with this id, so the array is stored.
        arrays_.emplace(id, std::move(array));
        return true;
    }

    // --- the graph ------------------------------------------------------------

    bool Resolve() {
        // Must come first, because the checks below use objectId_ and the members of object_.
        if (!object_) {
            return FailStream("the stream holds no class record");
        }
        if (rootId_ != objectId_) {
            if (arrays_.count(rootId_)) {
                return FailStream("root object " + std::to_string(rootId_) +
                                  " is an array, not a class");
            }
            return FailStream("root object " + std::to_string(rootId_) +
                              " is not defined in the stream");
        }
        for (const Reference& ref : references_) {
            Member& m = object_->members[ref.member];
            const std::string target = "object " + std::to_string(ref.id);
            // The class is not in arrays_, so without this test the error would wrongly say that
            // the object is undefined.
            if (ref.id == objectId_) {
                return FailStream("member '" + m.name + "' refers to " + target +
                                  ", the class itself, not an array");
            }
            auto it = arrays_.find(ref.id);
            if (it == arrays_.end()) {
                return FailStream("member '" + m.name + "' refers to " + target +
                                  ", which the stream never defines");
            }
            ArrayObject& array = it->second;
            // One array may serve one member: its contents are moved out below, so a second member
            // would get an emptied value.
            if (array.referenced) {
                return FailStream(target + " is referenced by both '" + array.referencedBy +
                                  "' and '" + m.name + "'; shared arrays are not supported");
            }
            // The typed null from ReadMemberValues tells which element type the member declared,
            // so this must be read before the value is replaced.
            const bool wantInt = std::holds_alternative<Int32Array>(m.value);
            const Kind want = wantInt ? Kind::Int32Array : Kind::BoolArray;
            if (array.kind != want) {
                return FailStream("member '" + m.name + "' is an " + std::string(KindName(want)) +
                                  " but " + target + " is a " + std::string(KindName(array.kind)));
            }
            array.referenced = true;
            array.referencedBy = m.name;
            m.value = std::move(array.value);
        }
        // Runs after the references are resolved, when an unmarked array is one that no member
        // took. The map is ordered, so the lowest such id is reported.
        for (const auto& [id, array] : arrays_) {
            if (!array.referenced) {
                return FailStream("array " + std::to_string(id) +
                                  " is not referenced by any member");
            }
        }
        return true;
    }

    // A view of the caller's data, which must stay valid during the run. Names and values are
    // copied out of it, so the result does not depend on it afterwards.
    std::string_view bytes_;
    // Offset of the next unread byte, at most bytes_.size().
    size_t pos_ = 0;
    size_t record_ = 0;
    size_t recordStart_ = 0;
    bool started_ = false;
    std::string error_;

    int32_t rootId_ = 0;
    std::map<int32_t, std::string> libraries_;
    // Empty until ReadClass has checked the names, types and library; this also shows whether a
    // class was seen.
    std::optional<ClassRecord> object_;
    int32_t objectId_ = 0;
    int32_t classLibrary_ = 0;
    std::map<int32_t, ArrayObject> arrays_;
    std::vector<Reference> references_;
};

}  // namespace

// A new decoder for each call, so no state carries over from one stream to the next.
Result<ClassRecord> Decode(std::string_view bytes, std::string* libraryName) {
    return Decoder(bytes).Run(libraryName);
}

}  // namespace tf::nrbf
